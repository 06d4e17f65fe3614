// The game played end to end: the whole program, headless, on the golden replays of
// tests/integration/replays (made by make-play-replays there, which also says when and how to
// make them again), each run from a fresh player's home and checked by the records it leaves
// and by probes of its last frame.
//
// The probes were found by viewing the frames of the 240x320 screen: each counts the pixels of
// one kind inside a small box that tells the screen apart from the others it could be.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameSaveRecord.h"
#include "integration/support/ProgramRun.h"
#include "integration/support/SavedGameOf.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/io/DDataInputStream.h"
#include "win/lang/DbyteArray.h"

namespace {

using namespace program_run;
using sunnybeads::GameSaveRecord;

constexpr int32_t kCell = 24;
constexpr int32_t kScreenWidth = 240;
constexpr int32_t kScreenHeight = 320;
constexpr int32_t kBoardTopOffset = 4;
constexpr int32_t kEmptyType = 1;
constexpr int32_t kPieceType = 2;

struct Box {
  int32_t left, top, right, bottom;
};

using PixelTest = std::function<bool(uint32_t rgb)>;

int32_t countPixels(const Frame& frame, Box box, const PixelTest& test) {
  int32_t count = 0;
  for (int32_t y = box.top; y < box.bottom; ++y) {
    for (int32_t x = box.left; x < box.right; ++x) count += test(frame.rgb(x, y)) ? 1 : 0;
  }
  return count;
}

uint32_t red(uint32_t rgb) {
  return rgb >> 16;
}
uint32_t green(uint32_t rgb) {
  return (rgb >> 8) & 0xFF;
}
uint32_t blue(uint32_t rgb) {
  return rgb & 0xFF;
}

// The red of the rule-icon beads and of the game-over text.
bool isRed(uint32_t rgb) {
  return red(rgb) > 200 && green(rgb) < 120 && blue(rgb) < 110;
}
// Text and outlines.
bool isDark(uint32_t rgb) {
  return red(rgb) < 90 && green(rgb) < 90 && blue(rgb) < 90;
}
// The orange frame of the on-screen keyboard.
bool isKeyboardFrame(uint32_t rgb) {
  return red(rgb) > 190 && green(rgb) > 100 && green(rgb) < 160 && blue(rgb) < 80;
}
// A bead's colour, far from the pale board squares.
bool isSaturated(uint32_t rgb) {
  const uint32_t high = std::max({red(rgb), green(rgb), blue(rgb)});
  const uint32_t low = std::min({red(rgb), green(rgb), blue(rgb)});
  return high > 90 && (high - low) * 100 > 35 * high;
}

// Whether a bead (not an announced seed, which covers only the middle) fills the board cell.
bool showsBeadAt(const Frame& frame, int32_t boardWidth, int32_t boardHeight, int32_t column,
                 int32_t row) {
  const int32_t left = (kScreenWidth - boardWidth * kCell) >> 1;
  const int32_t top = ((kScreenHeight - boardHeight * kCell) >> 1) + kBoardTopOffset;
  const int32_t x = left + column * kCell + kCell / 2;
  const int32_t y = top + row * kCell + kCell / 2;
  int32_t coloured = 0;
  for (auto [dx, dy] : {std::pair{-6, 0}, {6, 0}, {0, 6}, {-6, 4}, {6, 4}, {0, -6}}) {
    coloured += isSaturated(frame.rgb(x + dx, y + dy)) ? 1 : 0;
  }
  return coloured >= 3;
}

// The pieces of a saved board as (type, colour) per cell; the colour of an empty cell (a seed's,
// drawn anew on loading) is left out.
std::vector<std::pair<int32_t, int32_t>> piecesOf(const GameSaveRecord& record) {
  std::vector<std::pair<int32_t, int32_t>> pieces;
  for (const GameSaveRecord::StoredCell& cell : record.cells) {
    pieces.emplace_back(cell.type, cell.type == kPieceType ? cell.colour : 0);
  }
  return pieces;
}

struct Score {
  std::string name;
  int32_t points;
};

// The entries of a high-score record: a count, the names, then a row of numbers per entry (the
// points first).
std::vector<Score> scoresOf(const std::string& bytes) {
  zan::io::DDataInputStreamPtr in = new zan::io::DDataInputStream(
      new zan::io::DByteArrayInputStream(test_support::arrayOf({bytes.begin(), bytes.end()})));
  std::vector<Score> scores(static_cast<size_t>(in->readInt()));
  for (Score& score : scores) {
    zan::lang::DStringPtr name = in->readUTF();
    score.name.assign(name->view().begin(), name->view().end());
  }
  for (Score& score : scores) {
    const int32_t length = in->readByte();
    score.points = in->readInt();
    for (int32_t k = 1; k < length; ++k) in->readInt();
  }
  return scores;
}

// The frames a run dumped, in the order they were presented.
std::vector<fs::path> framesIn(const fs::path& dump) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(dump)) names.push_back(entry.path());
  std::sort(names.begin(), names.end());
  return names;
}

// The soft keys are framed buttons at the bottom corners; their top edge at y 300 has this
// brown. The in-game menu has both; the game screen has none.
constexpr uint32_t kSoftKeyEdge = 0xC67929;
bool showsInGameMenu(const Frame& frame) {
  return frame.valid() && frame.rgb(40, 300) == kSoftKeyEdge && frame.rgb(200, 300) == kSoftKeyEdge;
}

TEST(ProgramPlay, ADeactivationShowsTheInGameMenuAtOnce) {
  // The window loses the focus during play: no step runs until it comes back, yet the last
  // picture is the in-game menu, filled in: its language entry shows the English flag, whose
  // red cross is the only red of the menu's middle.
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-pause.txt")), 0);
  const Frame menu(home.lastFrame(0));
  ASSERT_TRUE(menu.valid());
  EXPECT_TRUE(showsInGameMenu(menu)) << home.lastFrame(0);
  EXPECT_GT(countPixels(menu, {60, 150, 180, 210}, isRed), 20) << home.lastFrame(0);
}

TEST(ProgramPlay, AProgressGameGoesFromTheMainMenuThroughLevelOneToTheIntroOfLevelTwo) {
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-progress.txt")), 0);
  // Settings: sound volume 30, music volume 20, and level 2 (index 1) reached.
  EXPECT_EQ(home.record("cfg"), std::string("\x1e\x14\x01", 3));
  EXPECT_EQ(home.dataFile("langid"), std::string(4, '\0'));
  // The game of level 2 has not been played yet: nothing is saved.
  EXPECT_FALSE(home.record("gsv"));

  const Frame frame(home.lastFrame(0));
  ASSERT_TRUE(frame.valid());
  // The intro: the rule icon's four red beads below the title, and the "Start" soft key.
  EXPECT_GT(countPixels(frame, {95, 126, 145, 142}, isRed), 100);
  EXPECT_GT(countPixels(frame, {5, 302, 60, 318}, isDark), 40);
}

TEST(ProgramPlay, ATimeBarLevelIsLostWhenTheBarRunsOut) {
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-timebar.txt")), 0);
  // The pause saved the game; its end deleted the save again.
  EXPECT_FALSE(home.record("gsv"));
  const Frame frame(home.lastFrame(0));
  ASSERT_TRUE(frame.valid());
  // "GAME OVER" and "SCORE 0" in red over the middle of the board, where no bead stands, each
  // letter ringed in dark brown so that it reads over red beads too.
  EXPECT_GT(countPixels(frame, {80, 158, 160, 192}, isRed), 120);
  EXPECT_GT(countPixels(frame, {80, 158, 160, 192}, isDark), 400);
}

TEST(ProgramPlay, AnArcadeGameEndsWithTheNameEntryAndTheHighScoreTable) {
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-arcade.txt")), 0);
  std::optional<std::string> stored = home.record("hsArcade");
  ASSERT_TRUE(stored);
  std::vector<Score> scores = scoresOf(*stored);
  ASSERT_EQ(scores.size(), 10u);
  EXPECT_EQ(scores[0].name, "SUN");
  EXPECT_EQ(scores[0].points, 4);
  EXPECT_EQ(scores[1].points, 0);
  // The arcade game is never saved, and the journey's table stays as it was.
  EXPECT_FALSE(home.record("gsv"));
  EXPECT_FALSE(home.record("hs"));

  const Frame frame(home.lastFrame(0));
  ASSERT_TRUE(frame.valid());
  // The table: the name "SUN" on its first line, and no keyboard frame left of it.
  EXPECT_GT(countPixels(frame, {58, 95, 85, 107}, isDark), 15);
  EXPECT_EQ(countPixels(frame, {52, 100, 56, 220}, isKeyboardFrame), 0);
}

TEST(ProgramPlay, APausedGameIsContinuedAfterARestart) {
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-pause.txt")), 0);
  std::optional<GameSaveRecord> paused = savedGameOf(home);
  ASSERT_TRUE(paused);
  EXPECT_EQ(paused->level, 0);
  EXPECT_EQ(paused->points, 4);
  EXPECT_EQ(paused->gameState, 0);

  // The second run continues it and pauses again: the same game is saved once more.
  ASSERT_EQ(home.run(1, replayNamed("play-continue.txt")), 0);
  std::optional<GameSaveRecord> continued = savedGameOf(home);
  ASSERT_TRUE(continued);
  EXPECT_EQ(continued->level, paused->level);
  EXPECT_EQ(continued->points, paused->points);
  EXPECT_EQ(continued->cursorX, paused->cursorX);
  EXPECT_EQ(continued->cursorY, paused->cursorY);
  EXPECT_EQ(piecesOf(*continued), piecesOf(*paused));

  // Every saved bead is on the screen of the second run, and no other: its last board, the
  // picture before the deactivation's in-game menu.
  const std::vector<fs::path> frames = framesIn(home.dumpOf(1));
  ASSERT_GE(frames.size(), 2u);
  EXPECT_TRUE(showsInGameMenu(Frame(frames.back())));
  const Frame frame(frames[frames.size() - 2]);
  ASSERT_TRUE(frame.valid());
  for (int32_t row = 0; row < paused->boardHeight; ++row) {
    for (int32_t column = 0; column < paused->boardWidth; ++column) {
      const bool piece = paused->cellAt(column, row).type == kPieceType;
      EXPECT_EQ(showsBeadAt(frame, paused->boardWidth, paused->boardHeight, column, row), piece)
          << "column " << column << " row " << row;
    }
  }
}

// The level intro: the rule icon's four red beads below the title, and the "Start" soft key.
bool showsLevelIntro(const Frame& frame) {
  return countPixels(frame, {95, 126, 145, 142}, isRed) > 100 &&
         countPixels(frame, {5, 302, 60, 318}, isDark) > 40;
}

TEST(ProgramPlay, AJourneyLevelCompletedAfterContinuingIsNotBroughtBackByContinue) {
  // A saved first level (the save of play-pause.txt, 4 points of the 12 the level needs) whose
  // board is then made one move from the goal: row 0 holds six beads of one colour with a gap
  // in column 3, and the bead at column 3 row 6 fills it, a line of seven worth 16 points.
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-pause.txt")), 0);
  std::optional<GameSaveRecord> paused = savedGameOf(home);
  ASSERT_TRUE(paused);
  ASSERT_EQ(paused->level, 0);
  ASSERT_EQ(paused->boardWidth, 7);
  ASSERT_EQ(paused->boardHeight, 7);
  GameSaveRecord nearGoal = *paused;
  for (GameSaveRecord::StoredCell& cell : nearGoal.cells) cell = {kEmptyType, 0};
  for (int32_t column : {0, 1, 2, 4, 5, 6})
    nearGoal.cells[static_cast<size_t>(column)] = {kPieceType, 0};
  nearGoal.cells[6 * 7 + 3] = {kPieceType, 0};
  nearGoal.cursorX = nearGoal.cursorY = 3;
  const test_support::Bytes bytes = test_support::bytesOf(nearGoal.encode());
  std::ofstream(home.registryFolder() / "gsv" / "1", std::ios::binary | std::ios::trunc)
      << std::string(bytes.begin(), bytes.end());

  constexpr const char* kCompleteTheLevel =
      "4000 key down 0x0d  # sound: Yes\n"
      "4100 key up 0x0d\n"
      "5000 key down 0x0d  # main menu: Journey\n"
      "5100 key up 0x0d\n"
      "6000 key down 0x0d  # continue the saved game: Yes\n"
      "6100 key up 0x0d\n"
      "7000 stylus down 120 236  # select the bead at column 3 row 6\n"
      "7100 stylus up 120 236\n"
      "7400 stylus down 120 92  # move it to column 3 row 0: the line, the level is complete\n"
      "7500 stylus up 120 92\n"
      "11000 stylus down 120 160  # level complete: on to the next level\n"
      "11100 stylus up 120 160\n"
      "13000 end  # the second level's intro\n";
  ASSERT_EQ(home.run(1, kCompleteTheLevel), 0);
  EXPECT_EQ(home.record("cfg"), std::string("\x1e\x14\x01", 3));  // level 2 reached
  const Frame intro(home.lastFrame(1));
  ASSERT_TRUE(intro.valid());
  EXPECT_TRUE(showsLevelIntro(intro)) << home.lastFrame(1);
  EXPECT_FALSE(home.record("gsv")) << "the finished level's save outlived it";

  // "Journey", "Yes": with no save the highest level reached starts, through its intro.
  ASSERT_EQ(home.run(2,
                     "4000 key down 0x0d  # sound: Yes\n"
                     "4100 key up 0x0d\n"
                     "5000 key down 0x0d  # main menu: Journey\n"
                     "5100 key up 0x0d\n"
                     "6000 key down 0x0d  # continue: Yes\n"
                     "6100 key up 0x0d\n"
                     "7500 end\n"),
            0);
  const Frame next(home.lastFrame(2));
  ASSERT_TRUE(next.valid());
  EXPECT_TRUE(showsLevelIntro(next)) << "not the finished level's board: " << home.lastFrame(2);
}

// ---------------------------------------------------------------------------------------------
// What a player trips over: the end of a game, quick keys, the name entry, a pause that ends a
// game, and the look of a selected bead.

// The replay's lines before the virtual millisecond `until` (comments kept), for a replay that
// goes on differently from there.
std::string replayBefore(const std::string& replay, int64_t until) {
  std::string kept;
  size_t at = 0;
  while (at < replay.size()) {
    size_t end = replay.find('\n', at);
    if (end == std::string::npos) end = replay.size();
    const std::string line = replay.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line[0] >= '0' && line[0] <= '9' && std::stoll(line) >= until) break;
    kept += line + "\n";
  }
  return kept;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

const std::string kEnglishRecord(4, '\0');
const std::string kGermanRecord = std::string(3, '\0') + '\1';

TEST(ProgramPlay, TheTapThatEndsGameOverOpensNothingUnderIt) {
  // The lost time-bar level; the game over is dismissed by a tap where the language entry of
  // the menu that follows sits (a tap there switches the language, which "/langid" shows).
  const std::string lost = replayBefore(replayNamed("play-timebar.txt"), 52000);
  const std::string dismiss =
      "52000 stylus down 120 139  # game over: the tap that ends it, on the language entry\n"
      "52100 stylus up 120 139\n";
  PlayerHome home;
  ASSERT_EQ(home.run(0, lost + dismiss + "54000 end\n"), 0);
  EXPECT_EQ(home.dataFile("langid"), kEnglishRecord);
  const Frame menu(home.lastFrame(0));
  ASSERT_TRUE(menu.valid());
  EXPECT_GT(countPixels(menu, {5, 302, 60, 318}, isDark), 40);  // a menu's soft key

  // A second tap there, once the menu is up, does switch: the first one was on the entry.
  PlayerHome control;
  ASSERT_EQ(control.run(0, lost + dismiss +
                               "53500 stylus down 120 139  # the language entry: German\n"
                               "53600 stylus up 120 139\n"
                               "55000 end\n"),
            0);
  EXPECT_EQ(control.dataFile("langid"), kGermanRecord);
}

TEST(ProgramPlay, FourDownPressesAHundredMillisecondsApartMoveFourEntries) {
  // From "Journey" two slow steps reach the language entry; four quick ones then reach "More
  // games", whose first entry opens its link (which ends the program). Had two presses been
  // lost, "Settings" would open instead and no link.
  constexpr const char* kQuickKeys =
      "4000 key down 0x0d  # English\n"
      "4100 key up 0x0d\n"
      "5000 key down 0x0d  # sound: Yes\n"
      "5100 key up 0x0d\n"
      "6000 key down 0x28  # down: Arcade\n"
      "6100 key up 0x28\n"
      "6600 key down 0x28  # down: the language entry\n"
      "6700 key up 0x28\n"
      "7200 key down 0x28  # four quick presses: Settings, High scores, Help, More games\n"
      "7250 key up 0x28\n"
      "7300 key down 0x28\n"
      "7350 key up 0x28\n"
      "7400 key down 0x28\n"
      "7450 key up 0x28\n"
      "7500 key down 0x28\n"
      "7550 key up 0x28\n"
      "8500 key down 0x0d  # More games\n"
      "8600 key up 0x0d\n"
      "9500 key down 0x0d  # its first entry: the link opens\n"
      "9600 key up 0x0d\n"
      "12000 end\n";
  PlayerHome home;
  ASSERT_EQ(home.run(0, kQuickKeys), 0);
  EXPECT_EQ(readAll(home.openedLinks()), "https://wiki.debian.org/Games\n");
}

TEST(ProgramPlay, EnterOnTheNameEntryPutsTheTypedNameInTheTable) {
  // The arcade game of play-arcade.txt, its name "SUN" accepted with Enter instead of the
  // keyboard's OK key.
  const std::string replay =
      replaced(replayNamed("play-arcade.txt"),
               "101800 stylus down 162 202  # the keyboard's OK key\n101900 stylus up 162 202\n",
               "101800 key down 0x0d  # Enter\n101900 key up 0x0d\n");
  PlayerHome home;
  ASSERT_EQ(home.run(0, replay), 0);
  std::optional<std::string> stored = home.record("hsArcade");
  ASSERT_TRUE(stored);
  std::vector<Score> scores = scoresOf(*stored);
  ASSERT_FALSE(scores.empty());
  EXPECT_EQ(scores[0].name, "SUN");
  EXPECT_EQ(scores[0].points, 4);
  const Frame frame(home.lastFrame(0));
  ASSERT_TRUE(frame.valid());
  EXPECT_EQ(countPixels(frame, {52, 100, 56, 220}, isKeyboardFrame), 0);  // the keyboard is gone

  // The action key "5" still presses the highlighted key, "A" (nothing moved the cursor).
  PlayerHome withAction;
  ASSERT_EQ(withAction.run(0, replaced(replay, "101800 key down 0x0d  # Enter\n",
                                       "101500 key down 0x35  # 5: the highlighted key\n"
                                       "101600 key up 0x35\n"
                                       "101800 key down 0x0d  # Enter\n")),
            0);
  stored = withAction.record("hsArcade");
  ASSERT_TRUE(stored);
  scores = scoresOf(*stored);
  ASSERT_FALSE(scores.empty());
  EXPECT_EQ(scores[0].name, "SUNA");
}

TEST(ProgramPlay, ALevelWonBehindTheInGameMenuIsFinishedByContinue) {
  // The last move of play-progress.txt makes the line that meets the goal; the window loses
  // the focus while that line vanishes. The pause finishes the removal, so the level is won
  // behind the in-game menu: nothing is left to save, and only "Continue" is offered.
  const std::string won = replayBefore(replayNamed("play-progress.txt"), 36500) +
                          "34200 active 0  # the line vanishes: the pause wins the level\n"
                          "34500 active 1\n";
  PlayerHome paused;
  ASSERT_EQ(paused.run(0, won + "35000 end\n"), 0);
  EXPECT_FALSE(paused.record("gsv"));
  EXPECT_EQ(paused.record("cfg"), std::string("\x1e\x14\x01", 3));  // level 2 reached
  const Frame menu(paused.lastFrame(0));
  ASSERT_TRUE(menu.valid());
  EXPECT_GT(countPixels(menu, {5, 302, 60, 318}, isDark), 40);

  // "Continue" shows "LEVEL COMPLETE"; the tap that ends it starts the next level's intro.
  PlayerHome home;
  ASSERT_EQ(home.run(0, won + "35000 key down 0x0d  # in-game menu: Continue\n"
                              "35100 key up 0x0d\n"
                              "36500 stylus down 120 160  # level complete: on to the next level\n"
                              "36600 stylus up 120 160\n"
                              "39500 end\n"),
            0);
  const Frame intro(home.lastFrame(0));
  ASSERT_TRUE(intro.valid());
  EXPECT_GT(countPixels(intro, {95, 126, 145, 142}, isRed), 100);  // the rule icon's beads
  EXPECT_GT(countPixels(intro, {5, 302, 60, 318}, isDark), 40);    // "Start"
  EXPECT_FALSE(home.record("gsv"));
}

// The pixels of one board cell of the 240x320 screen.
std::vector<uint32_t> cellPixels(const Frame& frame, int32_t boardWidth, int32_t boardHeight,
                                 int32_t column, int32_t row) {
  const int32_t left = (kScreenWidth - boardWidth * kCell) >> 1;
  const int32_t top = ((kScreenHeight - boardHeight * kCell) >> 1) + kBoardTopOffset;
  std::vector<uint32_t> pixels;
  for (int32_t y = 0; y < kCell; ++y) {
    for (int32_t x = 0; x < kCell; ++x) {
      pixels.push_back(frame.rgb(left + column * kCell + x, top + row * kCell + y));
    }
  }
  return pixels;
}

// The pixels that clearly differ (by more than 48 in a colour channel) between two cells.
int32_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int32_t count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const auto apart = [](uint32_t p, uint32_t q) { return p > q ? p - q : q - p; };
    const bool differs = apart(red(a[i]), red(b[i])) > 48 || apart(green(a[i]), green(b[i])) > 48 ||
                         apart(blue(a[i]), blue(b[i])) > 48;
    count += differs ? 1 : 0;
  }
  return count;
}

TEST(ProgramPlay, ASelectedBeadKeepsItsLookAcrossAPauseOnABlockLevel) {
  // Level 17 (blocks), reached by the hidden level jump. Two moves line up three purple beads
  // in row 3 (columns 0 to 2: a group, all beaming); the first one is selected; a pause and
  // "Continue" compute the moods again.
  constexpr const char* kSelectedBead =
      "4000 key down 0x0d  # English\n"
      "4100 key up 0x0d\n"
      "5000 key down 0x0d  # sound: Yes\n"
      "5100 key up 0x0d\n"
      "6000 key down 0x0d  # main menu: Journey\n"
      "6100 key up 0x0d\n"
      "7000 key down 0x0d  # level intro: Start\n"
      "7100 key up 0x0d\n"
      "8500 key down 0xc2  # star, hash, star, hash, 1, 7: level 17\n"
      "8600 key up 0xc2\n"
      "8800 key down 0xc3\n"
      "8900 key up 0xc3\n"
      "9100 key down 0xc2\n"
      "9200 key up 0xc2\n"
      "9400 key down 0xc3\n"
      "9500 key up 0xc3\n"
      "9700 key down 0x31\n"
      "9800 key up 0x31\n"
      "10000 key down 0x37\n"
      "10100 key up 0x37\n"
      "11000 key down 0x0d  # level 17 intro: Start\n"
      "11100 key up 0x0d\n"
      "12000 stylus down 168 164  # select the purple bead at column 6 row 4\n"
      "12100 stylus up 168 164\n"
      "12400 stylus down 48 140  # move it to column 1 row 3\n"
      "12500 stylus up 48 140\n"
      "15500 stylus down 144 212  # select the purple bead at column 5 row 6\n"
      "15600 stylus up 144 212\n"
      "15900 stylus down 72 140  # move it to column 2 row 3\n"
      "16000 stylus up 72 140\n"
      "19000 stylus down 24 140  # select the purple bead at column 0 row 3\n"
      "19100 stylus up 24 140\n"
      "20500 active 0  # pause: the game is saved\n"
      "21000 active 1\n"
      "21500 key down 0x0d  # in-game menu: Continue\n"
      "21600 key up 0x0d\n"
      "22500 end\n";
  PlayerHome home;
  ASSERT_EQ(home.run(0, kSelectedBead), 0);
  std::optional<GameSaveRecord> saved = savedGameOf(home);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->level, 16);
  for (int32_t column = 0; column <= 2; ++column) {
    ASSERT_EQ(saved->cellAt(column, 3).type, kPieceType) << column;
    EXPECT_EQ(saved->cellAt(column, 3).colour, saved->cellAt(0, 3).colour) << column;
  }
  const Frame frame(home.lastFrame(0));
  ASSERT_TRUE(frame.valid());
  const int32_t w = saved->boardWidth, h = saved->boardHeight;
  // The two resting beads of the group beam alike (their squares differ only in the shade of
  // the backdrop behind them); the selected one still looks selected, not beaming like them.
  const std::vector<uint32_t> beaming = cellPixels(frame, w, h, 2, 3);
  EXPECT_LT(differingPixels(cellPixels(frame, w, h, 1, 3), beaming), 8);
  EXPECT_GT(differingPixels(cellPixels(frame, w, h, 0, 3), beaming), 60);
}

}  // namespace
