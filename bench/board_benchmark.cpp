// Per-call cost of the board rules: the path search on an empty 9 x 9 board from corner to
// corner and along the longest corridor a 9 x 9 board allows, and one removal sweep of a full
// 9 x 9 board under each rule.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "CellType.h"
#include "Game.h"
#include "RemovalRule.h"

using namespace sunnybeads;

namespace {

constexpr int32_t kSide = 9;

// "." empty, "#" hole, "R" a piece of colour 0.
constexpr std::string_view kEmpty =
    "R........"
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    ".........";
constexpr std::string_view kSpiral =
    "R........"
    "########."
    ".......#."
    ".#####.#."
    ".#...#.#."
    ".#.###.#."
    ".#.....#."
    ".#######."
    ".........";

GamePtr boardOf(std::string_view cells) {
  GamePtr game = new Game();
  CellArray2dPtr board = new CellArray2d(kSide, kSide);
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) {
      CellPtr cell = new Cell();
      char symbol = cells[static_cast<size_t>(y * kSide + x)];
      cell->setType(symbol == '#'   ? CellType::kHole
                    : symbol == '.' ? CellType::kEmpty
                                    : CellType::kPiece);
      cell->x = x;
      cell->y = y;
      board->rawAt(y)->set(x, cell);
    }
  }
  game->board = board;
  game->boardWidth = game->boardHeight = kSide;
  game->selectedX = game->selectedY = 0;
  return game;
}

void searchPath(benchmark::State& state, std::string_view cells, int32_t x, int32_t y) {
  GamePtr game = boardOf(cells);
  for (auto _ : state) benchmark::DoNotOptimize(game->findPath(x, y));
  state.counters["nodes"] = game->pathNodeCount;
  state.counters["route"] = game->path->length();
  state.counters["bufferBytes"] = static_cast<double>(game->pathNodeCapacity * sizeof(PathNode));
}

void BM_PathEmptyCornerToCorner(benchmark::State& state) {
  searchPath(state, kEmpty, kSide - 1, kSide - 1);
}
BENCHMARK(BM_PathEmptyCornerToCorner);

void BM_PathSpiral(benchmark::State& state) {
  searchPath(state, kSpiral, 4, 4);
}
BENCHMARK(BM_PathSpiral);

// A full board without figures: colours change at every step along rows and columns, so the
// sweep does all of its counting and never changes the board.
void BM_RemovalSweepFullBoard(benchmark::State& state) {
  GamePtr game = boardOf(std::string(kSide * kSide, 'R'));
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) game->cellAt(x, y)->colour = (x + 2 * y) % 5;
  }
  game->rule = static_cast<int32_t>(state.range(0));
  game->lineLength = 5;
  for (auto _ : state) benchmark::DoNotOptimize(game->sweepFigures());
}
BENCHMARK(BM_RemovalSweepFullBoard)->Arg(RemovalRule::kLines)->Arg(RemovalRule::kBlocks);

}  // namespace

BENCHMARK_MAIN();
