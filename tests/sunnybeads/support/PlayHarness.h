// Headless play: a game on the manual clock, driven one 42 ms step at a time with taps and
// keys set on the input state, its cell animations advanced after every step as the painting
// does, and everything it asks of sounds and screens recorded as short words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Game.h"
#include "GamePlayObserver.h"
#include "sunnybeads/support/GuiGameData.h"

namespace sunnybeads::test {

// Records what the game asks of the parts around the rules: "once 7", "loop 2 -56", "pan -42",
// "stop 2", "stopall", "push", "pop", "menu", "intro".
class PlayRecorder : public GamePlayObserver {
 public:
  void soundPlayed(int32_t id, bool looped, int32_t pan) override;
  void soundStopped(int32_t id) override;
  void allSoundsStopped() override;
  void moveSoundPanned(int32_t pan) override;
  void screenPushed() override;
  void screenPopped() override;
  void inGameMenuBuilt() override;
  void levelIntroBuilt() override;

  // How often the word was recorded; the words since the last clear.
  int count(std::string_view word) const;
  const std::vector<std::string>& words() const { return words_; }
  void clear() { words_.clear(); }

 private:
  std::vector<std::string> words_;
};

// A seed to announce: its cell and colour.
struct SeedAt {
  int32_t x;
  int32_t y;
  int32_t colour;
};

class PlayHarness {
 public:
  static constexpr int32_t kStepMillis = 42;
  static constexpr int32_t kCellSize = 24;
  static constexpr int32_t kBoardX = 12;
  static constexpr int32_t kBoardY = 40;
  static constexpr int32_t kAnimationFrames = 4;  // every cell animation, as the painting plays it
  static constexpr uint64_t kClockStart = 1000000;

  // A fresh game with its random numbers from `seed`, the manual clock at kClockStart, a clear
  // input state and the GUI's game data, the main menu under the game. The game is on the game
  // screen, observed by `recorder`.
  explicit PlayHarness(uint32_t seed);
  ~PlayHarness();
  PlayHarness(const PlayHarness&) = delete;
  PlayHarness& operator=(const PlayHarness&) = delete;

  // A board in the text notation of BoardText, laid out at (kBoardX, kBoardY) in kCellSize
  // squares, with the level's rule, line length, colours and the announced seeds (as many
  // pieces per turn as seeds, at least one). Idle, nothing selected.
  void installBoard(std::string_view rows, std::vector<SeedAt> seeds, int32_t rule = 0,
                    int32_t lineLength = 3, int32_t colours = 3);
  // Starts a level from its file as the level intro's start does: the level start, then play
  // on the game screen with the time bar and key repeat counting from now.
  void startLevel(int32_t level);
  // What the intro's start does after a level has been started.
  void beginPlay();

  // One step: the clock moves on a step, the game updates, the animations advance.
  void step();
  void steps(int count);
  // Steps until the turn settles (idle or an end display) or `limit` steps have passed;
  // answers the steps taken.
  int settle(int limit = 400);

  // Presses the stylus on a screen pixel and runs one step; the press is released after it.
  void tapPixel(int32_t x, int32_t y);
  // A tap in the middle of a board cell.
  void tapCell(int32_t column, int32_t row);
  // Holds a flag of the input state for one step, then releases it.
  void pressFor(uint8_t& flag, int stepsHeld = 1);
  // Selects the piece at `from`, taps `to` and lets the turn settle. Answers whether a move
  // started.
  bool move(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);

  // Advances the cells in states 3, 4 and 5 by one frame, counting loops, as one painted frame.
  static void paintCellFrames(Game& game);

  Game& game() { return *game_; }
  PlayRecorder recorder;

 private:
  GamePtr game_;
  GuiGameData gui_;
};

// The board as rows of text with a status line: "state S points P level L" then one row per
// board row: "." empty, "#" hole, a piece as its colour letter (R G B Y P), a seed as its
// lower-case letter, a disappearing piece as "*", a selected one as "@".
std::string boardPicture(const Game& game);

// Plays a script of lines, one command each, and answers the transcript: the board picture
// after every move and every "show". Commands: "move X1 Y1 X2 Y2", "tap X Y" (a cell),
// "pixel X Y", "key NAME" (left right up down fire and the diagonals, held one step),
// "wait N" (steps), "show", "pause", "continue". An unknown command throws.
std::string playScript(PlayHarness& harness, std::string_view script);

}  // namespace sunnybeads::test
