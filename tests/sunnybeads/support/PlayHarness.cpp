/*
 * Runs a game without a window by moving a manual clock and writing to the static input state,
 * then calling updateGame and advancing the cell frames. Taps, key presses and whole moves all
 * come down to step, and playScript maps text commands onto the same methods. The input flags and
 * the clock are global, so the constructor sets them up and the destructor resets them, and two
 * harnesses alive at once would disturb each other.
 */
#include "sunnybeads/support/PlayHarness.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

#include "CellState.h"
#include "CellType.h"
#include "GameResources.h"
#include "InputState.h"
#include "common/util/DRandom.h"
#include "sunnybeads/support/BoardText.h"
#include "win/lang/DSystem.h"
#include "wince/WinCE.h"

namespace sunnybeads::test {

namespace {

using Input = gamelib::InputState;

constexpr std::string_view kColourLetters = "RGBYP";

void clearInput() {
  Input::clearFlags();
  Input::levelJumpRequested = 0;
  Input::levelJumpNumber = 0;
  Input::lastKeyCode = 0;
  Input::pointerX = Input::pointerY = 0;
}

// Every state from kFirstEnded upwards counts as ended, so this relies on the end displays being
// numbered last.
bool settled(int32_t state) {
  return state == GameState::kIdle || state >= GameState::kFirstEnded;
}

char cellSymbol(const Cell& cell) {
  if (cell.type == CellType::kHole) return '#';
  // The remainder keeps the index inside the five letters, so colour 5 would show as R again.
  char letter = kColourLetters[static_cast<size_t>(cell.colour) % kColourLetters.size()];
  if (cell.type == CellType::kEmpty) {
    // The state matters here because an announced seed sits on a cell whose type is still empty.
    return cell.state == CellState::kSeed ? static_cast<char>(letter - 'A' + 'a') : '.';
  }
  if (cell.state == CellState::kDisappearing) return '*';
  if (cell.state == CellState::kSelected) return '@';
  return letter;
}

// Answers a pointer to the live input flag, so the caller can raise and lower it. An unlisted name
// throws instead of pressing nothing.
uint8_t* keyFlag(const std::string& name) {
  static const std::map<std::string, uint8_t*> flags = {{"left", &Input::left},
                                                        {"right", &Input::right},
                                                        {"up", &Input::up},
                                                        {"down", &Input::down},
                                                        {"fire", &Input::fire},
                                                        {"upleft", &Input::upLeft},
                                                        {"upright", &Input::upRight},
                                                        {"downleft", &Input::downLeft},
                                                        {"downright", &Input::downRight}};
  auto found = flags.find(name);
  if (found == flags.end()) throw std::invalid_argument("unknown key " + name);
  return found->second;
}

}  // namespace

void PlayRecorder::soundPlayed(int32_t id, bool looped, int32_t pan) {
  std::string word = (looped ? "loop " : "once ") + std::to_string(id);
  if (pan != 0) word += " " + std::to_string(pan);
  words_.push_back(word);
}
void PlayRecorder::soundStopped(int32_t id) {
  words_.push_back("stop " + std::to_string(id));
}
void PlayRecorder::allSoundsStopped() {
  words_.push_back("stopall");
}
void PlayRecorder::moveSoundPanned(int32_t pan) {
  words_.push_back("pan " + std::to_string(pan));
}
void PlayRecorder::screenPushed() {
  words_.push_back("push");
}
void PlayRecorder::screenPopped() {
  words_.push_back("pop");
}
void PlayRecorder::inGameMenuBuilt() {
  words_.push_back("menu");
}
void PlayRecorder::levelIntroBuilt() {
  words_.push_back("intro");
}

// Matches whole entries: "once 7" does not count "once 7 -56", which was recorded with a pan.
int PlayRecorder::count(std::string_view word) const {
  return static_cast<int>(std::count(words_.begin(), words_.end(), word));
}

// game_ is declared before gui_, so the game exists when the GUI data is built on it, and is let
// go after it.
PlayHarness::PlayHarness(uint32_t seed) : game_(new Game()), gui_(*game_) {
  wince::useManualClock(kClockStart);
  clearInput();
  game_->random = new zan::util::DRandom(seed);
  game_->cellSize = kCellSize;
  game_->playObserver = &recorder;
  game_->setScreen(Game::ScreenMode::kGame);
}

PlayHarness::~PlayHarness() {
  // Detached before the members are torn down, so the closing of the GUI is not reported to the
  // recorder.
  game_->playObserver = nullptr;
  clearInput();
  wince::useRealClock();
}

void PlayHarness::installBoard(std::string_view rows, std::vector<SeedAt> seeds, int32_t rule,
                               int32_t lineLength, int32_t colours) {
  Game& g = *game_;
  setBoard(g, rows);
  g.rule = rule;
  g.lineLength = lineLength;
  g.colourCount = colours;
  g.boardX = kBoardX;
  g.boardY = kBoardY;
  g.boardPixelWidth = g.boardWidth * kCellSize;
  g.boardPixelHeight = g.boardHeight * kCellSize;
  // Without seeds one piece per turn remains, and its entry keeps kNone as its place, so nothing
  // is announced on the board.
  int32_t count = std::max<int32_t>(1, static_cast<int32_t>(seeds.size()));
  g.piecesPerTurn = count;
  g.nextPieces = new CellArray(count);
  for (int32_t i = 0; i < count; ++i) {
    CellPtr piece = new Cell();
    piece->x = piece->y = Game::kNone;
    g.nextPieces->set(i, piece);
    if (i >= static_cast<int32_t>(seeds.size())) continue;
    const SeedAt& seed = seeds[static_cast<size_t>(i)];
    piece->setType(CellType::kEmpty);
    piece->setState(CellState::kSeed);
    piece->colour = seed.colour;
    piece->x = seed.x;
    piece->y = seed.y;
    // The announcement is held twice, in nextPieces and on the board cell, and both must agree on
    // place and colour. The seed's coordinates must lie on the board just installed.
    Cell* cell = g.cellAt(seed.x, seed.y);
    cell->setState(CellState::kSeed);
    cell->colour = seed.colour;
  }
  g.selectedX = g.selectedY = g.targetX = g.targetY = Game::kNone;
  g.previousGameState = g.gameState = GameState::kIdle;
  // Both timers start from the manual clock's present time, so time spent before the board was
  // installed does not count against the turn.
  g.timeBase = g.keyRepeatTime = zan::lang::DSystem::currentTimeMillis();
  // Cleared last, so the recorded words begin with the play on this board.
  recorder.clear();
}

void PlayHarness::startLevel(int32_t level) {
  game_->level = level;
  game_->startLevel(level);
  game_->setState(GameState::kStartLevel);
  beginPlay();
}

void PlayHarness::beginPlay() {
  int64_t now = zan::lang::DSystem::currentTimeMillis();
  game_->keyRepeatTime = now;
  game_->timeBase = now;
  // A flag still raised from before would otherwise act as a key press in the first step of play.
  Input::clearFlags();
  game_->setScreen(Game::ScreenMode::kGame);
}

// The clock must move before the update, which would otherwise see no time pass. Frames advance
// after it and only on the game screen, so animations stand still while another screen mode is
// set.
void PlayHarness::step() {
  wince::advanceManualClock(kStepMillis);
  game_->updateGame();
  if (game_->screenMode == Game::ScreenMode::kGame) paintCellFrames(*game_);
}

void PlayHarness::steps(int count) {
  for (int i = 0; i < count; ++i) step();
}

// A result equal to the limit can mean that the turn never settled. The default of 400 steps is
// 16.8 seconds of game time. A game already settled takes no step and answers 0.
int PlayHarness::settle(int limit) {
  int taken = 0;
  while (taken < limit && !settled(game_->gameState)) {
    step();
    ++taken;
  }
  return taken;
}

void PlayHarness::tapPixel(int32_t x, int32_t y) {
  // The previous position is set to the same point, so the press does not look like a drag from
  // the last tap.
  Input::pointerX = Input::previousPointerX = x;
  Input::pointerY = Input::previousPointerY = y;
  Input::pointerPressed = 1;
  step();
  Input::pointerPressed = 0;
}

void PlayHarness::tapCell(int32_t column, int32_t row) {
  // Half a cell is added to hit the middle: with the harness layout, column 2 and row 1 give pixel
  // 72, 76.
  tapPixel(game_->boardX + column * game_->cellSize + (game_->cellSize >> 1),
           game_->boardY + row * game_->cellSize + (game_->cellSize >> 1));
}

void PlayHarness::pressFor(uint8_t& flag, int stepsHeld) {
  flag = 1;
  Input::anyKey = 1;
  steps(stepsHeld);
  flag = 0;
}

bool PlayHarness::move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  tapCell(fromX, fromY);
  tapCell(toX, toY);
  // Read before settling, because settle runs the game on past kMove. When the second tap starts
  // nothing and the game is idle, settle returns at once.
  bool started = game_->gameState == GameState::kMove;
  settle();
  return started;
}

void PlayHarness::paintCellFrames(Game& game) {
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    for (int32_t x = 0; x < game.boardWidth; ++x) {
      Cell* cell = game.cellAt(x, y);
      // Only pieces that are selected, appearing or disappearing play their animation.
      bool animated = cell->state == CellState::kSelected || cell->state == CellState::kAppearing ||
                      cell->state == CellState::kDisappearing;
      if (cell->type != CellType::kPiece || !animated) continue;
      int32_t before = cell->frame;
      cell->frame = (before + 1) % kAnimationFrames;
      // A loop is counted on the wrap to 0: a cell at frame 0 goes 1, 2, 3, 0 and gains one loop
      // on the fourth call.
      if (cell->frame == 0 && before != 0) cell->loops += 1;
    }
  }
}

std::string boardPicture(const Game& game) {
  std::ostringstream out;
  out << "state " << game.gameState << " points " << game.points << " level " << game.level << "\n";
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    for (int32_t x = 0; x < game.boardWidth; ++x) out << cellSymbol(*game.cellAt(x, y));
    out << "\n";
  }
  return out.str();
}

std::string playScript(PlayHarness& harness, std::string_view script) {
  std::istringstream lines{std::string(script)};
  std::string transcript;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string command;
    if (!(words >> command)) continue;
    // Numbers left out of a line stay 0, so "tap 3" taps column 3, row 0.
    int32_t a = 0, b = 0, c = 0, d = 0;
    if (command == "move") {
      words >> a >> b >> c >> d;
      bool started = harness.move(a, b, c, d);
      // The script line is echoed above the picture, and a move that did not start is marked, so
      // the transcript can be compared as plain text.
      transcript += line + (started ? "\n" : " (refused)\n") + boardPicture(harness.game());
    } else if (command == "tap") {
      words >> a >> b;
      harness.tapCell(a, b);
    } else if (command == "pixel") {
      words >> a >> b;
      harness.tapPixel(a, b);
    } else if (command == "key") {
      std::string name;
      words >> name;
      harness.pressFor(*keyFlag(name));
    } else if (command == "wait") {
      words >> a;
      harness.steps(a);
    } else if (command == "show") {
      transcript += boardPicture(harness.game());
    } else if (command == "pause") {
      harness.game().pauseGame(false);
    } else if (command == "continue") {
      harness.game().continuePausedGame();
    } else {
      throw std::invalid_argument("unknown script command " + command);
    }
  }
  return transcript;
}

}  // namespace sunnybeads::test
