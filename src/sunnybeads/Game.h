// The one object that holds the game: the level and its board, the rules of removal, moods and
// path search, the state machine of a turn, the play on the game screen and its painting, the
// menus, the commands that start and continue games, and the records kept between runs. The
// rules (level start, removal, moods, path search, states, play) draw nothing and read no file
// themselves: the level bytes come through GameResources, the input through the game library's
// InputState, and sounds and screens through the members that also tell the play observer.
//
// Constants and types come first, then the operations grouped by concern, then the fields, then
// the private steps in the same groups. README.md beside this file maps each concern to its files.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Cell.h"
#include "CellArray.h"
#include "CellArray2d.h"
#include "GUIAction.h"
#include "GUIMessageBox.ptr"
#include "GUIModalScreen.ptr"
#include "GUIText.h"
#include "GUIWidget.h"
#include "Game.ptr"
#include "GameObject.h"
#include "GamePlayObserver.h"
#include "GameSaveRecord.h"
#include "GameState.h"
#include "HiscoreTable.h"
#include "ImageManager.h"
#include "LevelFile.h"
#include "PathNode.h"
#include "SoundManager.h"
#include "common/microedition/media/DPlayer.h"
#include "common/util/DRandom.h"
#include "win/lang/DObject.h"
#include "win/lang/DObjectArrayOf.h"
#include "win/lang/DStringArray.h"
#include "win/lang/DbyteArray.h"
#include "win/lang/DintArray.h"
#include "win/lang/DintArray2d.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

namespace sunnybeads {

class Game : public gamelib::GameObject {
 public:
  // ---- Constants and types. ----
  static constexpr int32_t kFirstPieceCount = 5;
  static constexpr int32_t kBoardTopOffset = 4;  // the board sits this much below the centre
  static constexpr int32_t kBobStep = 0x6000;    // 0.375 pixel per step in 16.16 fixed point
  static constexpr int32_t kNone = -1;           // no selection, no target, no node
  static constexpr int32_t kDecorationCount = 20;
  static constexpr int32_t kKeyRepeatMillis = 200;  // a held key steps the cursor after this
  // Higher level indices would not fit the settings byte that stores the highest level.
  static constexpr int32_t kMaxLevelCount = 128;
  // At most this many languages are offered.
  static constexpr int32_t kMaxLanguageCount = 100;
  // The start-up picture stays at least this long.
  static constexpr int64_t kSplashMillis = 1500;
  // "img/square" narrower than this, of an odd width or not square is refused: a moving piece
  // steps by half cells and would never land.
  static constexpr int32_t kMinCellSize = 8;
  // The backdrop of the start-up picture and of every level's board picture.
  static constexpr const char16_t* kBackdropImage = u"img/back";
  // Raised when a resource the game cannot run without is missing or unusable. Like every
  // exception out of the game's set-up it fails the start; being outside the framework family it
  // passes the application object unchanged, and the host names the resource (the exception's
  // message) as what failed.
  static constexpr uint32_t kRequiredResourceMissing = 0x1000001;

  // Indices of the game's sound table.
  struct SoundId {
    enum : int32_t {
      kDec = 0,
      kInc = 1,
      kMove = 2,
      kSelect = 3,
      kFun = 4,
      kNo = 5,
      kVictory = 6,
      kDefeat = 7,
      kMenuMove = 8,
      kMenuSelect = 9,
      kMenuMusic = 10,
      kFirstGameTune = 11,
    };
    static constexpr int32_t kGameTuneCount = 3;
  };
  static constexpr int32_t kSoundCount = 14;  // entries of the sound table
  // What the screen shows.
  struct ScreenMode {
    enum : int32_t { kMenus = 0, kGame = 1, kNameEntry = 2, kKeyBindings = 5 };
  };
  using ImageArray = zan::lang::DElementArray<zan::microedition::lcdui::DImage>;

  // ---- The game object: construction, start-up, screen modes, sounds. ----
  Game();
  ~Game() override;
  const char* getClassName() const override { return "Game"; }
  // What the application object makes the game with (GameLib::setGameFactory).
  static gamelib::GameObjectPtr create();
  // Start-up, in the order the game needs its parts; ends on the menus (screen mode 0).
  void init() override;
  // Number of level files 0.bin, 1.bin, ... in the archive, up to kMaxLevelCount.
  static int32_t countLevels();
  // Enters a screen mode: the default key profile, then the mode's entry actions (its music,
  // its screen).
  void setScreen(int32_t mode);
  // One 42 ms step of the current screen mode.
  void update() override;
  // One frame of the current screen mode.
  void paint(zan::microedition::lcdui::DGraphicsPtr g) override;
  // The menus' GUI pass of a step, with no input: a screen just pushed (the in-game menu of a
  // pause) is laid out and filled in before it is painted.
  void refreshScreen() override;
  // The GUI screen stack; each also tells the play observer.
  void pushGuiScreen(gamelib::GUIWidgetPtr screen);
  void popGuiScreen();
  void releaseResources() override;
  // The sound manager with the game's table, disabled until the player asks for sound.
  void initSounds();
  // The sounds play when a sound manager is set; each also tells the play observer.
  void playSoundOnce(int32_t id, int32_t pan = 0);
  void playSoundLooped(int32_t id, int32_t pan = 0);
  void stopAllSounds();
  // The looping move sound and its player.
  void startMoveSound(int32_t pan);
  void panMoveSound(int32_t pan);
  void stopMoveSound();

  // ---- Level and board. ----
  // Level start. Reads level `level` ("<level>.bin") completely before touching anything: a
  // missing, short or refused file raises and leaves the previous level as it was. Then builds
  // the board, the geometry, the cursor, five first pieces and the announced pieces.
  void startLevel(int32_t level);
  // Copies the piece onto a random empty cell without a seed and records that cell in the piece.
  bool placeAtRandomFreeCell(CellPtr piece);
  // Scans rows from y0, each from column x0; writes the first cell of the type.
  bool findFirstCellOfType(int32_t x0, int32_t y0, int32_t type, int32_t& x, int32_t& y);
  // The board cell, or null off the board. Not counted.
  Cell* cellAt(int32_t x, int32_t y) const;
  bool isOnBoard(int32_t x, int32_t y) const;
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
  // The board picture of a level. Without the image lookup the board picture cannot be found,
  // which is the case in which the level start keeps the previous picture, title position and
  // time-bar rectangle: the painting work composes it from placeTitlePanel, placeTimeBar,
  // cellLeft/cellTop and BoardFrame.
  void prepareBoardPicture();
  // The board's frame into the graphics of the board picture.
  void renderBoardBackdrop(zan::microedition::lcdui::DGraphicsPtr g);

  // ---- Rules: removal, moods and the path search. ----
  // Removal. Looks for the figures that start at the cell (a run to the right or downwards, a
  // block with the cell as its top-left corner), marks them disappearing and scores them. The
  // cell need not end a run: the sweep calls this at every cell, and cells already marked still
  // count, so a run longer than the line length is found again from its second cell and scores
  // twice.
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

  // ---- States: the state machine of a turn. ----
  // setState enters a state and runs its entry actions; values outside 0 to 7 only change the
  // two fields.
  void setState(int32_t state);
  // Ends the removal, then tests the level's goal.
  void onRemovalFinished();
  // Ends the spawn: the grown pieces rest, then a removal or new seeds and the idle state.
  void onSpawnFinished();
  // Restarts play after a pause or a loaded game. A game that has already ended (the pause
  // finished a spawn into a full board, or a removal into the level's goal) keeps its state,
  // so the game screen shows its end display.
  void resumeAfterLoad();
  // Freezes play behind the in-game menu, finishing at once whatever was animating; saves a
  // progress game that can still be continued.
  void pauseGame(bool stopSounds) override;
  // The in-game menu's continue: the game screen comes back, then play resumes.
  void continuePausedGame();

  // ---- Play: the game screen's step. ----
  // Clears the key side of the input state: every flag but the pointer press and the level
  // jump, the last key code and the waiting key events.
  static void resetKeyState();
  // Pan of a sound for a board column, -64 to 64.
  int32_t panOfColumn(int32_t column) const;
  // One 42 ms step of the game screen.
  void updateGame();

  // ---- Painting: the game screen and its images. ----
  // The game screen: board picture, pieces, route, texts, panels, goal, cursor, decorations.
  void paintGame(zan::microedition::lcdui::DGraphicsPtr g);
  // animationTable[state][colour]: the "img/Game" animation of a cell.
  static zan::lang::DintArray2dPtr makeAnimationTable();
  // The "img/Game" animation of a cell in a state and colour.
  static int32_t cellAnimation(int32_t state, int32_t colour);
  // The image through the resource lookup; null when it is missing or cannot be read (also
  // while no archive is open).
  static zan::microedition::lcdui::DImagePtr loadGameImage(const char16_t* name);
  // The animation of "img/Game", or null; not counted.
  gamelib::Animation* gameAnimation(int32_t animation) const;
  int32_t gameAnimationFrameCount(int32_t animation) const;
  // Box of an animation of the "img/Game" set; 0 while the set or the animation is missing.
  int32_t gameAnimationWidth(int32_t animation) const;
  int32_t gameAnimationHeight(int32_t animation) const;

  // ---- Menus: the game's GUI screens. Each builder assembles widgets, skins, texts and
  // action bindings and hands the result back; pushing screens and carrying out the game's
  // action ids are left to the GUI engine and to the commands below. ----
  // The id of the main menu's language entry, looked up when the menu is shown.
  static constexpr int32_t kLanguageEntryId = 505;
  // The ids the settings screen's entries are looked up by: the sound toggle and the two
  // volume sliders; the "BACK" entry's id stays clear of them.
  static constexpr int32_t kSoundEntryId = 0;
  static constexpr int32_t kSoundVolumeId = 1;
  static constexpr int32_t kMusicVolumeId = 2;
  static constexpr int32_t kSettingsBackId = 3;
  // The level list of a level choice, and the id of level button 0 (level i has i + this).
  static constexpr int32_t kLevelListId = 3;
  static constexpr int32_t kFirstLevelButtonId = 4;
  // The GUI engine's services and text macros, then the first screen.
  void initGui(int32_t languageIndex);
  // Height and width of an "img/Menu" animation; 0 without the set or the animation.
  int32_t menuAnimationHeight(int32_t animation) const;
  int32_t menuAnimationWidth(int32_t animation) const;
  // Button pitch of the menus: the normal menu button's height and an eighth of it.
  int32_t menuStep() const;
  // Makes the widget (a new anonymous one when null) a framed menu button of "img/Menu".
  gamelib::GUIWidgetPtr createMenuButton(gamelib::GUIWidgetPtr widget);
  // Press areas at the target's top and bottom edges that scroll it, and the two marks.
  void addScrollArrows(gamelib::GUIWidgetPtr target);
  // The menu background and the soft-key labels (a null key leaves its label empty) on the
  // screen, a new full-screen one when null; soft key 1 then acts as fire.
  gamelib::GUIModalScreenPtr createModalScreen(zan::lang::DStringPtr leftKey,
                                               zan::lang::DStringPtr rightKey,
                                               gamelib::GUIModalScreenPtr screen);
  // A message (null key: none) with two soft keys, each closing the box and then firing its
  // action.
  gamelib::GUIMessageBoxPtr createMessageBox(zan::lang::DStringPtr textKey,
                                             zan::lang::DStringPtr leftKey, int32_t leftAction,
                                             zan::lang::DStringPtr rightKey, int32_t rightAction);
  // "YES" and "NO" each close the question, fire their action and then push their screen
  // when one is given.
  gamelib::GUIModalScreenPtr createQuestionBox(zan::lang::DStringPtr textKey, int32_t yesAction,
                                               int32_t noAction, gamelib::GUIWidgetPtr yesScreen,
                                               gamelib::GUIWidgetPtr noScreen);
  // Text helpers of the builders: an object of the widget's mark-up, its text anchor and font
  // (by registry index), and a slider's value (other widgets ignore it).
  static void putTextObject(const gamelib::GUIWidgetPtr& widget, zan::lang::DStringPtr name,
                            zan::lang::DObjectPtr object);
  static void setTextLayout(const gamelib::GUIWidgetPtr& widget, int32_t anchor, int32_t fontIndex);
  static void setSliderValue(const gamelib::GUIWidgetPtr& slider, int32_t value);
  // Whether the in-game menu's "CONTINUE" and "RESTART_LEVEL" entries show: only those that
  // can act.
  void refreshInGameEntries();
  // The main menu (false) or the in-game menu (true), with the screens its entries open.
  gamelib::GUIModalScreenPtr createMainMenu(bool inGame);
  gamelib::GUIModalScreenPtr createHiscoreScreen(bool arcadeScores);
  gamelib::GUIModalScreenPtr createLevelScreen(bool arcadeGame);
  gamelib::GUIModalScreenPtr createHelpScreen();
  gamelib::GUIModalScreenPtr createSettingsScreen();
  gamelib::GUIModalScreenPtr createHiscoreModeScreen();
  // Shows the flag and the name of the language in use on the main menu's language entry.
  void updateLanguageFlag(gamelib::GUIWidgetPtr entry);
  // The first run's language choice, with the sound question and the main menu that follow.
  gamelib::GUIModalScreenPtr createStartScreen();
  // The level's tips, shown before play starts; its fire starts play. The screen the level
  // start pushes, through createLevelIntroScreen, which also tells the play observer.
  gamelib::GUIWidgetPtr createLevelIntroScreen();
  // The intro's third part for the level's goal.
  const char16_t* goalTipKey() const;
  // The tip text of the current level, in the language in use.
  zan::lang::DStringPtr composeLevelTips();
  gamelib::GUIWidgetPtr buildLevelIntroScreen();
  // Row height of the more-games list: a third of it less one, at most 1.5 icons.
  static int32_t moreGamesRowHeight(int32_t listHeight, int32_t iconHeight);
  gamelib::GUIModalScreenPtr createMoreGamesScreen();

  // ---- Commands: the action pass over the game's own GUI action ids, and the commands that
  // start, continue, restart and abandon games. Each clone is acted on here, then performed by
  // the GUI engine. ----
  // One GUI frame step of the menus (screen mode 0): the input pass, then every queued clone.
  void processActions();
  // The game's side of one clone; types that are not the game's do nothing here.
  void handleGameAction(gamelib::GUIActionPtr action);
  // Language i becomes the language in use. The table is read into a new string manager first:
  // only a table that loaded replaces the one in use, and only then do the text revision and
  // "/langid" change. Answers whether it changed.
  bool switchLanguage(int32_t index);
  void stepLanguage(gamelib::GUIActionPtr action, int32_t step);
  void refreshLanguageEntry(gamelib::GUIActionPtr action);
  void turnSoundOn();
  void turnSoundOff();
  void refreshSettings(gamelib::GUIActionPtr action);
  void toggleSound(gamelib::GUIActionPtr action);
  // The program ends only when the link was handed to the opener; otherwise it says so.
  void openLink(gamelib::GUIActionPtr action);
  // A new game of the kind at the level, from 0 points, through the level intro.
  void startFreshLevel(int32_t index, uint8_t arcadeGame);
  void chooseArcadeLevel(gamelib::GUIActionPtr action, int32_t index);
  void chooseProgressLevel(int32_t index);
  void showLockedLevel(int32_t index);
  // The first failed save of a run is told on screen, on top of the menus.
  void showSaveFailureNotice();
  gamelib::GUIWidgetPtr createContinueQuestion();
  void startProgressGame();
  void abandonInterruptedGame();
  // Whether the in-game menu's "CONTINUE" and "RESTART_LEVEL" can act.
  bool canContinue() const;
  bool canRestartLevel() const;
  void continueInterruptedGame();
  void restartInterruptedLevel();
  void continueSavedGame();
  void startNewProgressGame();
  void startPlay();
  void refreshLevelScreen(gamelib::GUIActionPtr action);
  // Whether an arcade game waits behind the in-game menu.
  bool arcadeGameInterrupted() const { return paused != 0 && arcade != 0; }

  // ---- Records kept between runs: the settings ("cfg"), the progress game in play ("gsv"),
  // the chosen language ("/langid") and the high-score tables. No load or save reports a
  // failure: each one absorbs the whole framework exception family, and what could not be read
  // keeps its value. ----
  // The volumes the sound manager starts with; saved settings hold them while there is no
  // sound manager.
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
  // The saved-game record of the current game, and its restoring (the part of loadGame after
  // the store was read).
  zan::lang::DbyteArrayPtr savedGameRecord();
  bool restoreSavedGame(zan::lang::DbyteArrayPtr record);
  // Replaces "/langid" as a whole: a failed write keeps the previous choice.
  void saveLanguageId(int32_t index);
  int32_t loadLanguageId();
  // Whether the points make the high-score table of the current way of play.
  bool isHiscore(int32_t score);

  // ---- Fields. ----
  // The records.
  HiscoreTablePtr progressTable, arcadeTable;
  // The level and the board.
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
  // Each cell as the search sees it (row by row, pathNodeCapacity entries, kept with the node
  // buffer from one search to the next): the index of its node, kNone for an empty cell without
  // one, kBlockedCell for a hole or a piece.
  std::unique_ptr<int32_t[]> pathNodeAtCell;
  static constexpr int32_t kBlockedCell = -2;
  zan::lang::DintArrayPtr path;
  // The state machine, play and the screen.
  int32_t gameState = GameState::kGameOver, previousGameState = GameState::kGameOver;
  int32_t screenMode = ScreenMode::kMenus, previousScreenMode = ScreenMode::kMenus;
  int32_t levelCount = 0, highestLevel = 0;
  uint8_t paused = 0;
  uint8_t cursorShown = 1;
  int64_t timeBase = 0, keyRepeatTime = 0;
  int32_t runnerFrame = 0;
  int32_t movingX = 0, movingY = 0, pathStep = 0, movingAnimation = 0;
  std::array<std::array<int32_t, 2>, kDecorationCount> decorationPosition{};  // x, y
  std::array<std::array<int32_t, 2>, kDecorationCount> decorationVelocity{};  // vx, vy
  std::array<int32_t, kDecorationCount> decorationFrame{};
  gamelib::GUIWidgetPtr inGameMenu;
  zan::microedition::media::DPlayerPtr moveSoundPlayer;
  gamelib::SoundManagerPtr soundManager;
  gamelib::ImageManagerPtr gameImages;
  // Told of sounds and screens; not owned, may be null.
  GamePlayObserver* playObserver = nullptr;
  // The parts the start-up loads: texts, input screens, images and languages.
  gamelib::GUITextPtr pointsToWinText;
  uint8_t languageNotChosen = 0;
  zan::lang::DObjectPtr virtualKeyboard;
  zan::lang::DObjectPtr customControls;
  zan::microedition::lcdui::DImagePtr backdrop;
  zan::microedition::lcdui::DImagePtr menuBackground;
  zan::microedition::lcdui::DImagePtr squareImage;
  zan::microedition::lcdui::DImagePtr borderImage, borderImageVertical;
  zan::microedition::lcdui::DImagePtr barImage;
  zan::lang::DCountedPtr<ImageArray> cornerImages;
  uint8_t touchScreen = 0;
  gamelib::ImageManagerPtr menuImages;
  zan::lang::DStringArrayPtr languageNames, languageCodes;
  zan::lang::DintArray2dPtr animationTable;

 private:
  // ---- Start-up steps. ----
  static int64_t showSplash();
  void initLanguages();
  int32_t chooseLanguage();
  void loadBoardImages();
  void prepareSquarePixels();
  void loadImageSets();
  void buildTitlePanel();
  void loadHiscoreTables();
  // Waits out the splash's time; ends the program when the window is closed meanwhile.
  static void waitUntilSplashTime(int64_t shownAt);
  // Raises kRequiredResourceMissing naming the resource.
  [[noreturn]] static void refuseResource(std::u16string_view name);

  // ---- Screen-mode steps: the menus, the game screen, the name entry (mode 2) and the key
  // bindings (mode 5). ----
  // On the key-binding screen a tap in a bottom corner box of the size of the menu set's first
  // animation acts as that corner's soft key.
  void tapSoftKeys();
  void enterMenus();
  void enterGame();
  // The key-binding screen for the game's actions, its stored bindings as key profile 1.
  static constexpr int32_t kBindableActionMask = 0x1FF;
  void initKeyBindings();
  // The keyboard's frame images: the start stops without one.
  void checkKeyboardFrames();
  void enterNameEntry();
  void enterKeyBindings();
  void updateNameEntry();
  void passEnterAsEnter();
  void updateKeyBindings();
  void paintNameEntry(zan::microedition::lcdui::DGraphicsPtr g);
  void paintKeyBindings(zan::microedition::lcdui::DGraphicsPtr g);

  // ---- Level steps. ----
  void installLevel(const LevelFile& file);
  void computeBoardGeometry();
  void placeCursorOnFirstEmptyCell();
  void placeFirstPieces();
  void announceNextPieces();
  // abs(r mod n) of the next signed 32-bit value r.
  int32_t randomBelow(int32_t n);
  // Board picture steps.
  void drawBoardSquares(zan::microedition::lcdui::DGraphics& g);
  void drawTitlePanelOnto(zan::microedition::lcdui::DGraphics& g);
  void prepareTimeBar(zan::microedition::lcdui::DGraphics& g);

  // ---- Rule steps. ----
  bool removeRunsAt(int32_t x, int32_t y);
  bool removeBlockAt(int32_t x, int32_t y);
  // Points gained, bounded to the score's range; feeds the time bar on goal 1.
  void scoreFigure(int32_t pointsBefore, int64_t gain);
  // Raises a resting piece's mood; answers whether it reached mood 2 for the first time.
  static bool raiseMood(Cell& cell, int32_t mood);
  static bool forceMood2(Cell& cell);
  void buildRoute(const PathNode& found);
  // Sizes the node buffer and the cell index to the board (anew only when its size changed)
  // and marks every cell as blocked or as empty without a node.
  void preparePathBuffers();

  // ---- State steps. ----
  void enterIdle();
  void reannounceLostSeeds();
  void drawNewSeeds();
  void enterSpawn();
  void enterMove();
  void enterGameOver();
  void enterStartLevel();
  void enterLevelComplete();
  void hideDecorations();
  bool levelGoalMet() const;
  void landMovingPiece();

  // ---- Play steps. ----
  bool menuButtonTapped() const;
  bool jumpToRequestedLevel();
  void updateDecorations();
  void startDecoration();
  void updateIdle();
  // Ends a spawn or removal whose animation has looped (or that has nothing left to animate).
  void finishWhenAnimated(int32_t state);
  const PathNode& waypointAt(int32_t step) const;
  void updateMove();
  void updateEndDisplay();
  void useUpEndingTap();
  void startNextLevel();
  bool stepCursorByKeys();
  void moveCursor(int32_t dx, int32_t dy);
  void actOnTapOrFire();
  void actOnEmptyOrHole(int32_t column, int32_t row);
  void actOnPiece(Cell& cell, int32_t column, int32_t row);

  // ---- Painting steps of the game screen. ----
  int32_t drawGameAnimation(const zan::microedition::lcdui::DGraphicsPtr& g, int32_t animation,
                            int32_t x, int32_t y, int32_t frame);
  void paintCells(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintRoute(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintStateDisplay(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintEndText(const zan::microedition::lcdui::DGraphicsPtr& g, const char16_t* headline);
  void paintSidePanel(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintTimeBar(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintPointsGoal(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintCursor(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintDecorations(const zan::microedition::lcdui::DGraphicsPtr& g);
  void clipToScreen(zan::microedition::lcdui::DGraphics& g) const;

  // ---- Record steps: the stored fields and cells over the level just started. ----
  void installSavedFields(const GameSaveRecord& record);
};

}  // namespace sunnybeads
