// The one object that holds the game: so far the board, the level parameters, the score, the
// selection, the announced pieces and the path search. The rules here (level start, removal,
// moods, path search) draw nothing and read no file themselves: the level bytes come through
// GameResources, and the board picture is left to the painting members.
#pragma once

#include <cstdint>
#include <memory>

#include "Cell.h"
#include "CellArray.h"
#include "CellArray2d.h"
#include "Game.ptr"
#include "GameSaveRecord.h"
#include "HiscoreTable.h"
#include "LevelFile.h"
#include "PathNode.h"
#include "SoundManager.h"
#include "common/util/DRandom.h"
#include "win/lang/DObject.h"
#include "win/lang/DbyteArray.h"
#include "win/lang/DintArray.h"

namespace sunnybeads {

class Game : public zan::lang::DObject {
 public:
  static constexpr int32_t kFirstPieceCount = 5;
  static constexpr int32_t kBoardTopOffset = 4;  // the board sits this much below the centre
  static constexpr int32_t kBobStep = 0x6000;    // 0.375 pixel per step in 16.16 fixed point
  static constexpr int32_t kNone = -1;           // no selection, no target, no node

  Game();
  ~Game() override;
  const char* getClassName() const override { return "Game"; }

  // Level start. Reads level `level` ("<level>.bin") completely before touching anything: a
  // missing, short or refused file raises and leaves the previous level as it was. Then builds
  // the board, the geometry, the cursor, five first pieces and the announced pieces.
  void startLevel(int32_t level);
  // Copies the piece onto a random empty cell without a seed and records that cell in the piece.
  bool placeAtRandomFreeCell(CellPtr piece);
  // Scans rows from y0, each from column x0; writes the first cell of the type.
  bool findFirstCellOfType(int32_t x0, int32_t y0, int32_t type, int32_t& x, int32_t& y);

  // The board picture of a level. Without the image lookup the board picture cannot be found,
  // which is the case in which the level start keeps the previous picture, title position and
  // time-bar rectangle: the painting work composes it from placeTitlePanel, placeTimeBar,
  // cellLeft/cellTop and BoardFrame.
  void prepareBoardPicture();
  // Title panel position above the board, from the height of the border strip.
  void placeTitlePanel(int32_t borderHeight);
  // Time-bar rectangle under the board. A bar that would be 0 or less wide is not prepared:
  // the rectangle becomes empty and the answer is false.
  bool placeTimeBar(int32_t runnerWidth, int32_t borderHeight, int32_t barImageHeight);
  // Whether an existing bar image of this size can be kept for the current bar.
  bool barImageFits(int32_t width, int32_t height) const;
  // Top-left screen pixel of a cell's column and row.
  int32_t cellLeft(int32_t column) const;
  int32_t cellTop(int32_t row) const;

  // Removal. Looks for a figure starting at the cell (the left or top end of a run, the
  // top-left corner of a block), marks it disappearing and scores it.
  bool removeFiguresAt(int32_t x, int32_t y);
  // removeFiguresAt over every cell in reading order, the answers ORed.
  bool sweepFigures();
  // Moods of runs along rows (0) or columns (1); answers whether a piece newly reached mood 2.
  bool updateRunMoods(int32_t direction);
  // Moods by same-coloured neighbours; answers as above.
  bool updateClusterMoods();

  // Path search from the selected piece to (x, y) over empty cells.
  bool findPath(int32_t x, int32_t y);
  bool collectFreeDirections(PathNode& node);
  void expandPathNode(PathNode& node);
  int32_t findPathNode(int32_t x, int32_t y);

  // Kept between runs: the settings ("cfg"), the progress game in play ("gsv"), the chosen
  // language ("/langid") and the high-score tables. No load or save reports a failure: each one
  // absorbs the whole framework exception family, and what could not be read keeps its value.
  static constexpr int32_t kDefaultSoundVolume = 30;
  static constexpr int32_t kDefaultMusicVolume = 20;
  static constexpr int32_t kNoLanguageId = -1;
  void saveSettings();
  void loadSettings();
  bool hasSavedGame();
  // Only a progress game that can still be played on is written.
  void saveGame();
  // Restores the saved progress game; a stored record that does not fit its level is deleted
  // and answers false with the game untouched, as if nothing had been stored.
  bool loadGame();
  void deleteSavedGame();
  // Replaces "/langid" as a whole: a failed write keeps the previous choice.
  void saveLanguageId(int32_t index);
  int32_t loadLanguageId();
  // The saved-game record of the current game, and its restoring (the part of loadGame after
  // the store was read).
  zan::lang::DbyteArrayPtr savedGameRecord();
  bool restoreSavedGame(zan::lang::DbyteArrayPtr record);
  HiscoreTablePtr progressTable, arcadeTable;

 private:
  // The stored fields and cells over the level just started, then new seeds for its next pieces.
  void installSavedFields(const GameSaveRecord& record);
  void redrawSeeds();

 public:
  // The board cell, or null off the board. Not counted.
  Cell* cellAt(int32_t x, int32_t y) const;
  bool isOnBoard(int32_t x, int32_t y) const;

  // Fields.
  uint8_t arcade = 0;
  zan::lang::DintArrayPtr squarePixels;
  zan::lang::DintArrayPtr titlePixels;
  int32_t titleX = 0, titleY = 0;
  int32_t barX = 0, barY = 0, barWidth = 0, barHeight = 0;
  int32_t titleWidth = 0, titleHeight = 0;
  int32_t colourCount = 0, piecesPerTurn = 0, lineLength = 0;
  int64_t progress = 0, target = 0;
  int32_t progressGain = 0, goalType = 0, pointsNeeded = 0;
  int32_t decorationCounter = 0, decorationInterval = 0;
  CellArray2dPtr board;
  int32_t level = 0;
  int32_t boardWidth = 0, boardHeight = 0;
  int32_t rule = 0;
  int32_t points = 0, pointsAtLevelStart = 0;
  int32_t boardPixelWidth = 0, boardPixelHeight = 0, boardX = 0, boardY = 0;
  int32_t cellSize = 0;
  int32_t selectedX = kNone, selectedY = kNone, targetX = kNone, targetY = kNone;
  int32_t cursorX = 0, cursorY = 0;
  int32_t bobStep = 0, bobOffset = 0;
  CellArrayPtr nextPieces;
  zan::util::DRandomPtr random;
  std::unique_ptr<PathNode[]> pathNodes;
  int32_t pathNodeCount = -1, pathNodeCapacity = -1, pathFoundNode = kNone;
  zan::lang::DintArrayPtr path;

  // Until the state machine brings them: the fields the saved game and the settings read.
  int32_t gameState = 4, previousGameState = 4;
  int32_t levelCount = 0, highestLevel = 0;
  uint8_t cursorShown = 1;
  gamelib::SoundManagerPtr soundManager;

 private:
  void installLevel(const LevelFile& file);
  void computeBoardGeometry();
  void placeCursorOnFirstEmptyCell();
  void placeFirstPieces();
  void announceNextPieces();
  // abs(r mod n) of the next signed 32-bit value r.
  int32_t randomBelow(int32_t n);

  bool removeRunsAt(int32_t x, int32_t y);
  bool removeBlockAt(int32_t x, int32_t y);
  // Points gained, bounded to the score's range; feeds the time bar on goal 1.
  void scoreFigure(int32_t pointsBefore, int64_t gain);
  // Raises a resting piece's mood; answers whether it reached mood 2 for the first time.
  static bool raiseMood(Cell& cell, int32_t mood);
  static bool forceMood2(Cell& cell);

  void buildRoute(const PathNode& found);
};

}  // namespace sunnybeads
