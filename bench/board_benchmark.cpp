// Per-call cost of the board rules: the path search on an empty 9 x 9 board from corner to
// corner, along the longest corridor a 9 x 9 board allows and across the largest empty board a
// level file allows (127 x 127), and one removal sweep of a full 9 x 9 board under each rule.
// Each path search also reports "x_bfs": its time over that of a plain breadth-first search
// written as tightly as C allows, on the same board to the same target.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "CellType.h"
#include "Game.h"
#include "RemovalRule.h"

using namespace sunnybeads;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kSide = 9;
constexpr int32_t kLargestSide = 127;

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

std::string emptyBoard(int32_t side) {
  std::string cells(static_cast<size_t>(side * side), '.');
  cells[0] = 'R';
  return cells;
}

GamePtr boardOf(std::string_view cells, int32_t side = kSide) {
  GamePtr game = new Game();
  CellArray2dPtr board = new CellArray2d(side, side);
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) {
      CellPtr cell = new Cell();
      char symbol = cells[static_cast<size_t>(y * side + x)];
      cell->setType(symbol == '#'   ? CellType::kHole
                    : symbol == '.' ? CellType::kEmpty
                                    : CellType::kPiece);
      cell->x = x;
      cell->y = y;
      board->rawAt(y)->set(x, cell);
    }
  }
  game->board = board;
  game->boardWidth = game->boardHeight = side;
  game->selectedX = game->selectedY = 0;
  return game;
}

// The floor: breadth-first from the start over a grid of free flags, stopping at the first
// cell next to the target, then the route written backwards from it. Its marks, queue and
// route live as long as the board.
class FloorSearch {
 public:
  FloorSearch(std::string_view cells, int32_t side)
      : side_(side),
        free_(cells.size()),
        parent_(cells.size()),
        queue_(cells.size()),
        route_(cells.size() + 1) {
    for (size_t i = 0; i < cells.size(); ++i) free_[i] = cells[i] == '.';
  }

  // The length of the route from the corner (0, 0) to (x, y), 0 when there is none.
  int32_t search(int32_t x, int32_t y) {
    std::fill(parent_.begin(), parent_.end(), kUnseen);
    const int32_t target = y * side_ + x;
    int32_t head = 0, tail = 0;
    parent_[0] = kStart;
    queue_[tail++] = 0;
    while (head < tail) {
      const int32_t cell = queue_[head++];
      const int32_t cx = cell % side_, cy = cell / side_;
      const int32_t next[4] = {cx > 0 ? cell - 1 : -1, cy > 0 ? cell - side_ : -1,
                               cx + 1 < side_ ? cell + 1 : -1, cy + 1 < side_ ? cell + side_ : -1};
      for (int32_t n : next) {
        if (n == target) return routeFrom(cell);
        if (n < 0 || !free_[n] || parent_[n] != kUnseen) continue;
        parent_[n] = cell;
        queue_[tail++] = n;
      }
    }
    return 0;
  }

 private:
  static constexpr int32_t kUnseen = -2, kStart = -1;

  int32_t routeFrom(int32_t cell) {
    int32_t length = 0;
    for (int32_t at = cell; at != kStart; at = parent_[at]) route_[length++] = at;
    return length;
  }

  int32_t side_;
  std::vector<char> free_;
  std::vector<int32_t> parent_, queue_, route_;
};

// Seconds per floor search: the median of many batches, so a busy machine moves the ratio
// little.
double floorSeconds(std::string_view cells, int32_t side, int32_t x, int32_t y) {
  FloorSearch floor(cells, side);
  constexpr int kBatches = 31;
  const int searchesPerBatch = side > kSide ? 20 : 2000;
  std::vector<double> batches;
  for (int batch = 0; batch < kBatches; ++batch) {
    const auto start = Clock::now();
    for (int i = 0; i < searchesPerBatch; ++i) benchmark::DoNotOptimize(floor.search(x, y));
    const std::chrono::duration<double> spent = Clock::now() - start;
    batches.push_back(spent.count() / searchesPerBatch);
  }
  std::nth_element(batches.begin(), batches.begin() + kBatches / 2, batches.end());
  return batches[kBatches / 2];
}

void searchPath(benchmark::State& state, std::string_view cells, int32_t x, int32_t y,
                int32_t side = kSide) {
  const double floor = floorSeconds(cells, side, x, y);
  GamePtr game = boardOf(cells, side);
  const auto start = Clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(game->findPath(x, y));
  const std::chrono::duration<double> spent = Clock::now() - start;
  state.counters["x_bfs"] = spent.count() / static_cast<double>(state.iterations()) / floor;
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

void BM_PathLargestEmptyCornerToCorner(benchmark::State& state) {
  const std::string cells = emptyBoard(kLargestSide);
  searchPath(state, cells, kLargestSide - 1, kLargestSide - 1, kLargestSide);
}
BENCHMARK(BM_PathLargestEmptyCornerToCorner)->Unit(benchmark::kMicrosecond);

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
