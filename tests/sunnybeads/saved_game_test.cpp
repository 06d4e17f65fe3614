/*
 * Checks that a game written by saveGame comes back through loadGame in a new run, and that a
 * record which doesn't fit is refused without touching the running game. A test brings level 1
 * into a known state, saves it, and calls restart, which replaces the application and the game but
 * keeps the record stores. loadGame then starts the level from its file, fills the board from the
 * record and draws new seeds, after which resumeAfterLoad turns the saved state into one that can
 * go on. The damage tests change the stored bytes by offset and put them back before loading. The
 * application, the level files and the stores are shared by the whole process, so the fixture sets
 * them up and clears them around each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameSaveRecord.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "platform/wince/support/WinceFixture.h"
#include "sunnybeads/support/BoardText.h"
#include "sunnybeads/support/GuiGameData.h"
#include "sunnybeads/support/LevelBytes.h"
#include "sunnybeads/support/RandomDraw.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "win/microedition/rms/DRecordStore.h"
#include "wince/WinCE.h"

using namespace sunnybeads;
using sunnybeads::test::absMod;
using sunnybeads::test::levelBytes;
using sunnybeads::test::LevelHeader;
using zan::lang::DbyteArray;
using zan::lang::DbyteArrayPtr;
using zan::lang::DString;
using zan::lang::DStringPtr;
using zan::microedition::midlet::DMIDlet;
using zan::microedition::rms::DRecordStore;
using zan::util::DRandom;

using namespace test_support;

namespace {

// Reads four bytes, highest first: 0, 0, 3, 132 give 3 x 256 + 132 = 900. The value is put
// together unsigned, so a set top bit is not shifted into a sign on the way. The caller makes sure
// that four bytes follow the offset.
int32_t intAt(const Bytes& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | bytes[at + i];
  return static_cast<int32_t>(value);
}

// The reverse of intAt, with shifts of 24, 16, 8 and 0. A negative number keeps its bit pattern,
// so -1 becomes four bytes of 0xFF.
void putIntAt(Bytes& bytes, size_t at, int32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Offsets of the stored fields.
constexpr size_t kLevelAt = 0, kCursorXAt = 20, kCursorYAt = 24, kCursorShownAt = 28, kStateAt = 29,
                 kWidthAt = 33, kHeightAt = 37, kCellsAt = 41;

constexpr uint32_t kFirstRunSeed = 1111;
// Differs from the first seed, so seeds drawn after a restart come from the new run's generator
// and can't simply repeat the old ones.
constexpr uint32_t kSecondRunSeed = 2222;
constexpr int32_t kLevelCount = 3;

// Level 0: 9 x 9 of empty cells, 5 colours. Level 1: 5 x 4 with holes in its corners, 4 colours,
// 2 pieces per turn. Level 2 is counted but has no file.
std::map<std::string, std::vector<uint8_t>> levels() {
  LevelHeader small;
  small.width = 5;
  small.height = 4;
  small.colours = 4;
  small.pieces = 2;
  std::vector<int8_t> cells(20, CellType::kEmpty);
  // Cells are numbered row by row, y x 5 + x, so 19 is column 4 of row 3, the bottom right corner.
  for (int i : {0, 4, 15, 19}) cells[static_cast<size_t>(i)] = CellType::kHole;
  return {{"0.bin", levelBytes(LevelHeader{})}, {"1.bin", levelBytes(small, cells)}};
}

// What a refused load must leave alone, gathered so that one comparison covers it.
struct Snapshot {
  int32_t level, points, pointsAtLevelStart, cursorX, cursorY, gameState, width, height;
  int64_t progress;
  uint8_t cursorShown;
  std::string board;
  // Shows that a refused load drew no random numbers.
  uint64_t randomSeed;
  // The address of the board, so a board rebuilt with equal contents is noticed as well.
  const void* boardObject;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const Game& game) {
  // Values are matched to the fields by position. Many neighbours have the same type, so a swapped
  // pair would still compile.
  return {game.level,
          game.points,
          game.pointsAtLevelStart,
          game.cursorX,
          game.cursorY,
          game.gameState,
          game.boardWidth,
          game.boardHeight,
          game.progress,
          game.cursorShown,
          sunnybeads::test::marksOf(game),
          game.random->seed(),
          game.board.rawGet()};
}

class SavedGameTest : public wince_test::WinceFixture {
 protected:
  void SetUp() override {
    WinceFixture::SetUp();
    sunnybeads::test::serveLevels(levels());
    restart(kFirstRunSeed);
  }
  void TearDown() override {
    // The game goes before the application it ran under, and the base fixture is taken down last.
    game = nullptr;
    wince::testing::setRegistryWriteHook(nullptr);
    sunnybeads::test::stopServingLevels();
    DMIDlet::setHostApplication(nullptr);
    DMIDlet::current = nullptr;
    WinceFixture::TearDown();
  }
  // A new run of the program: a new application and a new game, nothing kept but the stores.
  void restart(uint32_t seed) {
    game = nullptr;
    DMIDlet::setHostApplication(nullptr);
    DMIDlet::setHostApplication(new NamedApp);
    game = newGame(seed);
  }
  static GamePtr newGame(uint32_t seed) {
    GamePtr fresh = new Game();
    // Replaces the generator with a seeded one, so that two games of the same seed make the same
    // draws.
    fresh->random = new DRandom(seed);
    fresh->cellSize = 20;
    // The upper limit for a saved level: 0 to 2 are accepted as numbers, although only 0 and 1
    // have files.
    fresh->levelCount = kLevelCount;
    return fresh;
  }
  // Level 1 part-way through: pieces in moods, seeds, empty cells and holes, points, the time
  // bar and a moved cursor.
  void playSomeOfLevelOne(int32_t state) {
    game->level = 1;
    // Set before startLevel, which keeps the points at that moment as pointsAtLevelStart. The
    // later 1234 then differs from it, so the two stored fields can't be mixed up unnoticed.
    game->points = 900;
    game->startLevel(1);
    game->points = 1234;
    paintBoard(*game, "#RG.#/.sB.Y/R.YGs/#BB.#");
    // A mood is not part of the record. This one is here to show that the cell comes back plain.
    game->cellAt(1, 0)->setState(CellState::kMood1);
    // Too large for 32 bits and negative, so a load that lost the upper half or the sign would
    // show.
    game->progress = -5000000000LL;
    game->cursorX = 3;
    game->cursorY = 2;
    game->cursorShown = 0;
    // Written last and directly, since startLevel sets a state of its own and some callers pass
    // states that can't be continued.
    game->gameState = state;
  }
  // Rewrites the cells of the board in place, in the notation of BoardText.
  static void paintBoard(Game& target, const std::string& rows) {
    // Walks the symbols with '/' starting a new row, so the text must have the rows and columns of
    // the target board. Only cells are rewritten; the list of next pieces stays as it was.
    int32_t x = 0, y = 0;
    for (char symbol : rows) {
      if (symbol == '/') {
        ++y;
        x = 0;
        continue;
      }
      Cell* cell = target.cellAt(x++, y);
      // Clears any earlier mood or seed mark first. For 's' the seed state is set again further
      // down, once the cell is empty.
      cell->setState(CellState::kPlain);
      if (symbol == '#' || symbol == '.' || symbol == 's') {
        cell->setType(symbol == '#' ? CellType::kHole : CellType::kEmpty);
        cell->colour = symbol == '#' ? 0 : 3;  // an emptied cell keeps its piece's colour
        if (symbol == 's') cell->setState(CellState::kSeed);
      } else {
        cell->setType(CellType::kPiece);
        // The colour is the position in the string: R is 0, G 1, B 2, Y 3 and P 4.
        cell->colour = static_cast<int32_t>(std::string_view("RGBYP").find(symbol));
      }
    }
  }
  static void storeSave(const Bytes& bytes) {
    // Adds a record and replaces none, so the callers remove the earlier save first, and the new
    // record is the one that gets loaded.
    DRecordStore::openRecordStore(new DString(u"gsv"), true)
        ->addRecord(arrayOf(bytes), 0, static_cast<int32_t>(bytes.size()));
  }
  static Bytes storedSave() {
    // Record numbers in a store begin at 1. The store is opened without creating it, as a save is
    // expected to be there.
    return bytesOf(DRecordStore::openRecordStore(new DString(u"gsv"), false)->getRecord(1));
  }

  GamePtr game;
};

// The board with the seeds shown as the empty cells they are.
std::string withoutSeeds(std::string board) {
  // Seeds are drawn anew on load and may land on other cells, so boards are compared without them:
  // \".sB.Y\" becomes \"..B.Y\".
  for (char& symbol : board) {
    if (symbol == 's') symbol = '.';
  }
  return board;
}

}  // namespace

TEST_F(SavedGameTest, TheRecordHoldsTheFieldsAndTwoBytesPerCell) {
  game->startLevel(0);
  game->gameState = 0;
  game->saveGame();
  EXPECT_EQ(storedSave().size(), 203u) << "41 + 2 x 9 x 9";

  playSomeOfLevelOne(3);
  game->saveGame();
  const Bytes record = storedSave();
  ASSERT_EQ(record.size(), 41u + 2 * 20);
  EXPECT_EQ(intAt(record, kLevelAt), 1);
  EXPECT_EQ(intAt(record, 4), 900);
  EXPECT_EQ(intAt(record, 8), 1234);
  // The time bar as eight bytes, highest first: -5000000000 is FFFFFFFE D5FA0E00 in hexadecimal.
  EXPECT_EQ(Bytes(record.begin() + 12, record.begin() + 20),
            (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0xD5, 0xFA, 0x0E, 0x00}));
  EXPECT_EQ(intAt(record, kCursorXAt), 3);
  EXPECT_EQ(intAt(record, kCursorYAt), 2);
  EXPECT_EQ(record[kCursorShownAt], 0);
  EXPECT_EQ(intAt(record, kStateAt), 3);
  EXPECT_EQ(intAt(record, kWidthAt), 5);
  EXPECT_EQ(intAt(record, kHeightAt), 4);
  // Row 0 "#RG.#": a hole, red, green, an emptied cell that kept colour 3, a hole.
  EXPECT_EQ(Bytes(record.begin() + kCellsAt, record.begin() + kCellsAt + 10),
            (Bytes{0, 0, 2, 0, 2, 1, 1, 3, 0, 0}));
}

TEST_F(SavedGameTest, AGameSavedInEachPlayableStateComesBackAfterARestart) {
  for (int32_t state = GameSaveRecord::kFirstState; state <= GameSaveRecord::kLastState; ++state) {
    // Each round begins with a new game too, so nothing from the load before it is carried over.
    restart(kFirstRunSeed);
    playSomeOfLevelOne(state);
    const std::string saved = sunnybeads::test::marksOf(*game);
    game->saveGame();
    EXPECT_TRUE(game->hasSavedGame());

    restart(kSecondRunSeed);
    ASSERT_TRUE(game->hasSavedGame());
    ASSERT_TRUE(game->loadGame()) << state;
    EXPECT_EQ(game->level, 1);
    EXPECT_EQ(game->pointsAtLevelStart, 900);
    EXPECT_EQ(game->points, 1234);
    EXPECT_EQ(game->progress, -5000000000LL);
    EXPECT_EQ(game->cursorX, 3);
    EXPECT_EQ(game->cursorY, 2);
    EXPECT_EQ(game->cursorShown, 0);
    EXPECT_EQ(game->gameState, state);
    // Neither value is in the record. Both are there because loadGame starts the level before it
    // fills the board.
    EXPECT_EQ(game->colourCount, 4) << "the level's parameters come from its file";
    EXPECT_EQ(game->piecesPerTurn, 2);
    EXPECT_EQ(withoutSeeds(sunnybeads::test::marksOf(*game)), withoutSeeds(saved));
    EXPECT_EQ(sunnybeads::test::countCells(*game, CellType::kEmpty, CellState::kSeed), 2)
        << "the seeds are drawn anew";
    for (int32_t y = 0; y < game->boardHeight; ++y) {
      for (int32_t x = 0; x < game->boardWidth; ++x) {
        const Cell* cell = game->cellAt(x, y);
        // Seed cells can't be plain and were counted above, so they are left out here.
        if (cell->state == CellState::kSeed) continue;
        EXPECT_EQ(cell->state, CellState::kPlain) << "every loaded cell starts plain";
        EXPECT_EQ(cell->frame, 0);
        EXPECT_EQ(cell->loops, 0);
      }
    }
    EXPECT_TRUE(game->hasSavedGame()) << "loading keeps the save";
  }
}

TEST_F(SavedGameTest, LoadingStartsTheLevelFirstAndThenDrawsTheSeeds) {
  playSomeOfLevelOne(0);
  game->saveGame();
  restart(kSecondRunSeed);
  ASSERT_TRUE(game->loadGame());

  // The same draws on a second game of the same seed: the level start, then per next piece its
  // colour and the two draws of its random free cell.
  GamePtr reference = newGame(kSecondRunSeed);
  // Takes the same draws as the level start inside loadGame, which brings both generators to the
  // same point.
  reference->startLevel(1);
  for (int32_t i = 0; i < game->nextPieces->length(); ++i) {
    // The order of the draws matters: the colour first, then two for the cell. Taking them in
    // another order would give other colours from here on.
    const int32_t colour = absMod(reference->random->next(32), reference->colourCount);
    reference->random->next(32);
    reference->random->next(32);
    const Cell* piece = game->nextPieces->rawAt(i);
    EXPECT_EQ(piece->colour, colour) << i;
    EXPECT_EQ(piece->type, CellType::kEmpty);
    EXPECT_EQ(piece->state, CellState::kSeed);
    // The next piece is an entry of its own that names a board cell by x and y. State and colour
    // must agree in both places, while the type stays empty until the piece grows.
    const Cell* seedCell = game->cellAt(piece->x, piece->y);
    EXPECT_EQ(seedCell->state, CellState::kSeed);
    EXPECT_EQ(seedCell->colour, colour);
  }
  // Equal seeds at the end show that the load made exactly these draws and no others.
  EXPECT_EQ(game->random->seed(), reference->random->seed());
}

TEST_F(SavedGameTest, OnlyAProgressGameThatCanGoOnIsSaved) {
  EXPECT_FALSE(game->hasSavedGame());
  EXPECT_FALSE(game->loadGame());
  game->deleteSavedGame();  // nothing to delete
  // Four ended states and a negative one. There is no save before the loop, so one found here
  // could only come from saveGame.
  for (int32_t ended : {4, 5, 6, 7, -1}) {
    playSomeOfLevelOne(ended);
    game->saveGame();
    EXPECT_FALSE(game->hasSavedGame()) << ended;
  }
  playSomeOfLevelOne(0);
  game->arcade = 1;
  game->saveGame();
  EXPECT_FALSE(game->hasSavedGame()) << "the arcade game is never saved";
  // The same game is saved once the flag is off, which shows that the flag alone had prevented it.
  game->arcade = 0;
  game->saveGame();
  EXPECT_TRUE(game->hasSavedGame());
  game->deleteSavedGame();
  EXPECT_FALSE(game->hasSavedGame());
  EXPECT_FALSE(game->loadGame());
}

TEST_F(SavedGameTest, ALaterSaveReplacesTheEarlierOne) {
  playSomeOfLevelOne(0);
  game->saveGame();
  game->points = 2000;
  game->saveGame();
  restart(kSecondRunSeed);
  ASSERT_TRUE(game->loadGame());
  EXPECT_EQ(game->points, 2000);
}

namespace {

struct Damage {
  const char* what;
  // Changes the copy it is given; the good record stays as it is for the next case.
  std::function<void(Bytes&)> apply;
};

void setInt(Bytes& bytes, size_t at, int32_t value) {
  putIntAt(bytes, at, value);
}

// A record of level 1 claiming another board size, cut or padded to the size that board needs.
std::function<void(Bytes&)> boardOf(int32_t width, int32_t height) {
  // The length is made to fit the claimed size, so the size itself has to be the reason for the
  // refusal. For 5 x 3 that is 41 + 30 = 71 bytes. For -5 x -4 the unsigned product wraps round to
  // 20, the length of the real board, so a check of the length alone would let it pass. Added
  // bytes are 1, which is valid both as a type and as a colour.
  return [=](Bytes& bytes) {
    setInt(bytes, kWidthAt, width);
    setInt(bytes, kHeightAt, height);
    bytes.resize(kCellsAt + 2 * static_cast<size_t>(width) * static_cast<size_t>(height),
                 CellType::kEmpty);
  };
}

// Cell (x, y) of level 1's 5-wide board: its type byte, then its colour byte.
constexpr size_t cellByte(int x, int y) {
  // For (2, 2) this is 41 + 2 x 12 = 65, with the colour of that cell at 66.
  return kCellsAt + 2 * static_cast<size_t>(y * 5 + x);
}

}  // namespace

TEST_F(SavedGameTest, ADamagedSaveIsDeletedAndLeavesTheGameUntouched) {
  // Each entry spoils a record that otherwise loads. Values just past a limit are preferred: level
  // 3 of 3, colour 4 where the level has 0 to 3, column 5 of 5. The negative colour goes into an
  // empty cell, so the colours of empty cells are checked too.
  const Damage damages[] = {
      {"empty record", [](Bytes& b) { b.clear(); }},
      {"header cut", [](Bytes& b) { b.resize(40); }},
      {"last cell cut", [](Bytes& b) { b.pop_back(); }},
      {"a byte too many", [](Bytes& b) { b.push_back(0); }},
      {"negative level", [](Bytes& b) { setInt(b, kLevelAt, -1); }},
      {"level beyond the count", [](Bytes& b) { setInt(b, kLevelAt, kLevelCount); }},
      {"level of another size", [](Bytes& b) { setInt(b, kLevelAt, 0); }},
      {"board one row short", boardOf(5, 3)},
      {"board one column short", boardOf(4, 4)},
      {"board larger than the level", boardOf(6, 5)},
      {"no board", boardOf(0, 4)},
      {"negative size", boardOf(-5, -4)},
      {"width and height swapped", boardOf(4, 5)},
      {"cell type 3", [](Bytes& b) { b[cellByte(2, 2)] = 3; }},
      {"negative cell type", [](Bytes& b) { b[cellByte(2, 2)] = 0xFF; }},
      {"colour of no piece of the level", [](Bytes& b) { b[cellByte(1, 0) + 1] = 4; }},
      {"negative colour", [](Bytes& b) { b[cellByte(3, 0) + 1] = 0x80; }},
      {"cursor right of the board", [](Bytes& b) { setInt(b, kCursorXAt, 5); }},
      {"cursor above the board", [](Bytes& b) { setInt(b, kCursorYAt, -1); }},
      {"cursor on a hole", [](Bytes& b) { setInt(b, kCursorXAt, 0), setInt(b, kCursorYAt, 0); }},
      {"game over", [](Bytes& b) { setInt(b, kStateAt, 4); }},
      {"negative state", [](Bytes& b) { setInt(b, kStateAt, -1); }},
  };
  playSomeOfLevelOne(0);
  game->saveGame();
  const Bytes good = storedSave();
  game->deleteSavedGame();
  for (const Damage& damage : damages) {
    Bytes bytes = good;
    damage.apply(bytes);
    storeSave(bytes);
    restart(kSecondRunSeed);
    // Gives the game a board of another level, so that a load which starts the saved level before
    // refusing it would show in the snapshot.
    game->startLevel(0);  // what the player had before continuing
    game->gameState = 0;
    const Snapshot before = snapshotOf(*game);
    EXPECT_FALSE(game->loadGame()) << damage.what;
    EXPECT_EQ(snapshotOf(*game), before) << damage.what;
    EXPECT_FALSE(game->hasSavedGame()) << damage.what << ": deleted";
  }
  // The good record itself loads.
  storeSave(good);
  restart(kSecondRunSeed);
  EXPECT_TRUE(game->loadGame());
}

TEST_F(SavedGameTest, ASaveWhoseLevelCannotBeReadIsKept) {
  playSomeOfLevelOne(0);
  game->saveGame();
  Bytes bytes = storedSave();
  game->deleteSavedGame();
  // Level 2 lies within the count, so the number is valid and nothing in the record proves it
  // wrong. A missing level file is no reason to throw away the player's save, unlike the damage
  // above.
  setInt(bytes, kLevelAt, 2);  // counted, but its file is missing
  storeSave(bytes);
  restart(kSecondRunSeed);
  EXPECT_FALSE(game->loadGame());
  EXPECT_TRUE(game->hasSavedGame());
}

TEST_F(SavedGameTest, ASaveInterruptedBeforeItLandsKeepsThePreviousSave) {
  playSomeOfLevelOne(0);
  game->saveGame();
  const int status = wince_test::inChildProcess([&] {
    // Ends the child at the registry write, without running destructors that could still store
    // something. The status tells the outcomes apart: 0 from the hook, 3 if the save went through
    // without calling it.
    wince::testing::setRegistryWriteHook([] { _exit(0); });
    game->points = 1;
    game->saveGame();
    return 3;  // the hook ends the process first
  });
  EXPECT_EQ(status, 0);
  restart(kSecondRunSeed);
  ASSERT_TRUE(game->loadGame());
  // The changed points existed only in the child process, so reading 1234 means that the earlier
  // record is still whole.
  EXPECT_EQ(game->points, 1234);
}

// Continuing needs the state machine; these tests come with it.
#if __has_include("GameState.h")

TEST_F(SavedGameTest, EachSavedStateContinuesAsTheStateMachineResumes) {
  struct Case {
    const char* what;
    int32_t savedState;
    const char* board;
    int32_t resumedState;
  };
  // The boards hold no seeds, as those come from the load. A removal is saved without its marks,
  // so its board has a full row of red to be found again. A saved move has its piece already on
  // the target, so it goes on with the spawn that follows a move.
  const Case cases[] = {
      {"idle", 0, "#RG.#/.sB.Y/R.YG./#BB.#", 0},
      {"spawn, finished by the pause", 1, "#RG.#/.sB.Y/R.YG./#BB.#", 0},
      {"removal whose marks were lost", 2, "#RG.#/RRRRR/..YG./#BB.#", 2},
      {"move, landed by the pause", 3, "#RG.#/.sB.Y/R.YG./#BB.#", 1},
  };
  for (const Case& c : cases) {
    restart(kFirstRunSeed);
    playSomeOfLevelOne(c.savedState);
    paintBoard(*game, c.board);
    game->saveGame();
    const std::string saved = withoutSeeds(sunnybeads::test::marksOf(*game));

    restart(kSecondRunSeed);
    // A fixed clock makes timeBase exact: resuming must count the time bar from now and not from
    // the earlier run.
    wince::useManualClock(777000);
    ASSERT_TRUE(game->loadGame()) << c.what;
    game->resumeAfterLoad();
    EXPECT_EQ(game->gameState, c.resumedState) << c.what;
    EXPECT_EQ(game->timeBase, 777000) << c.what;
    EXPECT_EQ(game->level, 1);
    if (c.resumedState == 2) {
      EXPECT_GT(game->points, 1234) << "the figure is found and scored again";
      // The five reds of row 1, marked once more.
      EXPECT_EQ(sunnybeads::test::countCells(*game, CellType::kPiece, CellState::kDisappearing), 5);
    } else if (c.resumedState == 1) {
      EXPECT_EQ(sunnybeads::test::countCells(*game, CellType::kPiece, CellState::kAppearing),
                game->piecesPerTurn)
          << "the seeds drawn on load grow";
    } else {
      EXPECT_EQ(game->points, 1234);
      EXPECT_EQ(withoutSeeds(sunnybeads::test::marksOf(*game)), saved) << c.what;
    }
  }
  wince::useRealClock();
}

TEST_F(SavedGameTest, APauseDuringAMoveLandsThePieceAndTheSaveContinuesWithASpawn) {
  playSomeOfLevelOne(0);
  paintBoard(*game, "#RG.#/...BY/R.YG./#BB.#");
  // The piece at (4, 1) is on its way to (1, 2): its cell was emptied and kept the colour.
  game->selectedX = 4;
  game->selectedY = 1;
  game->targetX = 1;
  game->targetY = 2;
  // Brings about the middle of a move by hand: the piece is in no cell, and the yellow it had
  // remains as the colour of the emptied one. The pause has to put it on (1, 2) before saving, or
  // it would be missing from the record.
  game->cellAt(4, 1)->setType(CellType::kEmpty);
  game->gameState = 3;
  game->screenMode = Game::ScreenMode::kGame;
  {
    // The pause shows the in-game menu.
    sunnybeads::test::GuiGameData gui(*game);
    game->pauseGame(false);
  }
  ASSERT_TRUE(game->hasSavedGame());

  restart(kSecondRunSeed);
  ASSERT_TRUE(game->loadGame());
  EXPECT_EQ(game->gameState, 3);
  // The yellow piece has left row 1 and stands at column 1 of row 2.
  EXPECT_EQ(withoutSeeds(sunnybeads::test::marksOf(*game)), "#RG.#/...B./RYYG./#BB.#");
  EXPECT_EQ(game->selectedX, Game::kNone);
  game->resumeAfterLoad();
  // The record still says move (3). resumeAfterLoad sees that the piece has landed and goes on
  // with the spawn (1).
  EXPECT_EQ(game->gameState, 1);
}

TEST_F(SavedGameTest, CompletingAJourneyLevelDeletesItsSaveTheLastLevelToo) {
  for (int32_t completed : {GameState::kLevelComplete, GameState::kLastLevelComplete}) {
    playSomeOfLevelOne(0);
    game->saveGame();
    ASSERT_TRUE(game->hasSavedGame());
    // Goes through setState, since deleting the save is part of entering the state.
    game->setState(completed);
    EXPECT_FALSE(game->hasSavedGame()) << completed;
  }
  // A level of an arcade game is another game: the journey's save stays.
  playSomeOfLevelOne(0);
  game->saveGame();
  // Set after saving, because an arcade game is not saved at all.
  game->arcade = 1;
  game->setState(GameState::kLevelComplete);
  EXPECT_TRUE(game->hasSavedGame());
}

TEST_F(SavedGameTest, GameOverDeletesTheSave) {
  playSomeOfLevelOne(0);
  game->saveGame();
  ASSERT_TRUE(game->hasSavedGame());
  // State 4 is game over, the same value that loadGame refuses in a record.
  game->setState(4);
  EXPECT_FALSE(game->hasSavedGame());
}

#endif
