// One step and one frame of the game screen, Game::update then Game::paint, on a busy 9 x 9
// board with the real game data at 240 x 320 and at 480 x 640: half the cells hold pieces in
// every state (a third of them animating as selected, appearing or disappearing), the rest
// seeds and empty cells, with a route over the board, the cursor, ten falling decorations, the
// time bar with its runner, the side panel and the menu button. Besides the time, each run
// reports "x_memcpy": its time per frame over one memcpy of the whole 16-bit screen (the goal is
// 10 or less). game.dat is read from the build folder, beside the benchmark's own folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameResources.h"
#include "GameState.h"
#include "ImageFont.h"
#include "ResourceLookup.h"
#include "ScreenCanvas.h"
#include "StringManager.h"
#include "displaykit/DisplayKit.h"
#include "support/FrameMemcpy.h"
#include "win/io/D7zipInputStream.h"
#include "win/microedition/lcdui/DImage.h"
#include "wince/WinCE.h"

using namespace zan::lang;
using sunnybeads::Cell;
using sunnybeads::CellState;
using sunnybeads::CellType;
using sunnybeads::Game;
using sunnybeads::GamePtr;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int32_t kBusyLevel = 8;  // the first 9 x 9 level
constexpr uint32_t kSeed = 99u;
constexpr int32_t kDecorations = 10;
constexpr int64_t kLongTarget = 1LL << 40;  // the time bar never runs out during a run

double MemcpySeconds(int32_t width, int32_t height) {
  return bench_support::frameMemcpySeconds(width, height);
}

fs::path buildFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// The archive, the resolution's folders and fonts, and the screen size, as the application
// object leaves them before it makes the game.
void openGameData(int32_t width, int32_t height) {
  wince::testing::setModulePath((buildFolder() / "sunnybeads").string());
  zan::io::D7zipInputStream::openArchive(DString::fromAscii("game.dat"));
  gamelib::StringManagerPtr resolution = new gamelib::StringManager();
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  resolution->load(DString::fromAscii("/" + size + ".dat"), gamelib::StringManager::kByteLines);
  DStringArrayPtr folders =
      gamelib::StringManager::split(resolution->getString(DString::fromAscii("PATH")), u';');
  for (int32_t i = 0; i < folders->length(); ++i) {
    folders->set(i, DString::concat(folders->get(i), u"/"));
  }
  gamelib::ResourceLookup::searchPaths = folders;
  gamelib::ImageFont::loadAll(nullptr, DString::fromAscii(""));
  gamelib::ScreenCanvas::screenWidth = width;
  gamelib::ScreenCanvas::screenHeight = height;
}

void closeGameData() {
  gamelib::ImageFont::releaseAll();
  gamelib::ResourceLookup::searchPaths = nullptr;
  zan::io::D7zipInputStream::closeArchive();
}

void makeBusy(Game& game) {
  game.random = new zan::util::DRandom(kSeed);
  game.startLevel(kBusyLevel);
  game.setState(sunnybeads::GameState::kStartLevel);
  game.screenMode = Game::ScreenMode::kGame;
  game.touchScreen = 1;
  game.cursorShown = 1;
  game.goalType = 1;
  game.target = kLongTarget;
  game.progress = kLongTarget / 2;
  game.prepareBoardPicture();
  const int32_t states[] = {CellState::kPlain,    CellState::kMood1,     CellState::kMood2,
                            CellState::kSelected, CellState::kAppearing, CellState::kDisappearing};
  int32_t n = 0;
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    for (int32_t x = 0; x < game.boardWidth; ++x, ++n) {
      Cell* cell = game.cellAt(x, y);
      if (cell->type == CellType::kHole) continue;
      cell->colour = n % 5;
      if (n % 2 == 0) {
        cell->type = CellType::kPiece;
        cell->state = states[(n / 2) % 6];
      } else if (n % 3 == 0) {
        cell->type = CellType::kEmpty;
        cell->state = CellState::kSeed;
      } else {
        cell->type = CellType::kEmpty;
        cell->state = CellState::kPlain;
      }
    }
  }
  // A route along the first row's waypoints, painted from the start.
  game.pathNodes = std::make_unique<sunnybeads::PathNode[]>(game.boardWidth);
  game.pathNodeCount = game.pathNodeCapacity = game.boardWidth;
  game.path = new DintArray(game.boardWidth);
  for (int32_t i = 0; i < game.boardWidth; ++i) {
    game.pathNodes[i].x = i;
    game.pathNodes[i].y = 0;
    game.path->elementAt(i) = i;
  }
  game.pathFoundNode = game.boardWidth - 1;
  game.targetX = game.boardWidth - 1;
  game.targetY = 0;
  for (int32_t i = 0; i < kDecorations; ++i) {
    game.decorationPosition[static_cast<size_t>(i)] = {i * 20, i * 25};
  }
}

void UpdateAndPaint(benchmark::State& state) {
  const int32_t width = static_cast<int32_t>(state.range(0));
  const int32_t height = static_cast<int32_t>(state.range(1));
  openGameData(width, height);
  GamePtr game = new Game();
  game->init();
  makeBusy(*game);
  DImagePtr screen = DImage::createImage(width, height);
  DGraphicsPtr graphics = screen->getGraphics();
  const double memcpySeconds = MemcpySeconds(width, height);
  const auto start = Clock::now();
  for (auto _ : state) {
    game->update();
    game->paint(graphics);
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> spent = Clock::now() - start;
  const double perFrame = spent.count() / static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = perFrame / memcpySeconds;
  game->releaseResources();
  game = nullptr;
  graphics = nullptr;
  closeGameData();
}

BENCHMARK(UpdateAndPaint)->Args({240, 320})->Args({480, 640})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
