// The player's progress and the program's failures, end to end: the whole program, headless,
// each test from a fresh player's home. A close during a level keeps the game; a record that
// cannot be read is moved aside and the next save goes ahead; a save that fails is told (one
// line on standard error, the "SAVE_FAILED" box once a run) and play goes on; a link opener that
// fails shows "LINK_FAILED" and the program runs on; a start that fails exits non-zero with one
// line naming what failed; an unreadable data folder does not stop the start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameSaveRecord.h"
#include "integration/support/ProgramRun.h"
#include "integration/support/SavedGameOf.h"
#include "lumakit/support/FrameworkTestSupport.h"

namespace {

using namespace program_run;
using sunnybeads::GameSaveRecord;

constexpr const char* kSetAsidePrefix = ".~unreadable.";

// The replay without its lines that hold `text`.
std::string without(const std::string& replay, const std::string& text) {
  std::istringstream in(replay);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.find(text) == std::string::npos) kept += line + "\n";
  }
  return kept;
}

// The replay's lines and the extra ones in order of time (comment lines first).
std::string merged(const std::string& replay, const std::string& extra) {
  std::vector<std::pair<long, std::string>> events;
  std::string comments;
  std::istringstream in(replay + extra);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') {
      comments += line + "\n";
    } else {
      events.emplace_back(std::stol(line), line);
    }
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& event : events) comments += event.second + "\n";
  return comments;
}

std::vector<std::string> namesIn(const fs::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  if (!fs::is_directory(folder)) return names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) names.push_back(name);
  }
  return names;
}

// The soft keys are framed buttons at the bottom corners; their top edge at y 300 has this
// brown. A message box has only the left one ("OK"); the in-game menu has both.
constexpr uint32_t kSoftKeyEdge = 0xC67929;
bool showsMessageBox(const fs::path& png) {
  const Frame f(png);
  return f.valid() && f.rgb(40, 300) == kSoftKeyEdge && f.rgb(200, 300) != kSoftKeyEdge;
}
bool showsInGameMenu(const fs::path& png) {
  const Frame f(png);
  return f.valid() && f.rgb(40, 300) == kSoftKeyEdge && f.rgb(200, 300) == kSoftKeyEdge;
}

// Runs of the program under the "nobody" user when the tests run as the superuser, whom file
// permissions do not bind; nullopt (with the reason) when that is not possible.
std::optional<std::string> runWithoutPrivileges(PlayerHome& home) {
  if (geteuid() != 0) return std::nullopt;
  const char* setpriv = "/usr/bin/setpriv";
  if (access(setpriv, X_OK) != 0) return "running as root without setpriv to drop privileges";
  home.setLauncher({setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--"});
  // The nobody user must reach the home and write its data and dumps there.
  fs::permissions(home.root(), fs::perms::all);
  for (const char* folder : {"data", "config"}) {
    fs::create_directories(home.root() / folder);
    fs::permissions(home.root() / folder, fs::perms::all);
  }
  const int probe = runProgram({},
                               {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                "/bin/test", "-x", kProgram.string()},
                               setpriv);
  if (probe != 0) return "the nobody user cannot run the built program here";
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------

TEST(ProgramSaves, ClosingTheWindowDuringALevelSavesItAndTheNextRunContinuesTheSameBoard) {
  PlayerHome home;
  // Four moves of the first level, then the window closes: no pause came before.
  ASSERT_EQ(home.run(0, without(replayNamed("play-pause.txt"), "active 0")), 0);
  const std::optional<GameSaveRecord> closed = savedGameOf(home);
  ASSERT_TRUE(closed) << "the close saved nothing";
  EXPECT_EQ(closed->level, 0);
  EXPECT_EQ(closed->points, 4);

  // Continued ("Journey", "Yes"), then closed again at once: the same board is saved again.
  ASSERT_EQ(home.run(1, without(replayNamed("play-continue.txt"), "active 0")), 0);
  const std::optional<GameSaveRecord> continued = savedGameOf(home);
  ASSERT_TRUE(continued);
  EXPECT_EQ(continued->points, closed->points);
  ASSERT_EQ(continued->cells.size(), closed->cells.size());
  for (size_t i = 0; i < closed->cells.size(); ++i) {
    EXPECT_EQ(continued->cells[i].type, closed->cells[i].type) << "cell " << i;
  }
}

// The number of frames in a dump folder.
size_t framesIn(const fs::path& dump) {
  if (!fs::is_directory(dump)) return 0;
  return static_cast<size_t>(std::distance(fs::directory_iterator(dump), fs::directory_iterator()));
}

TEST(ProgramSaves, SigtermSigintAndSighupDuringALevelSaveItAsTheCloseDoes) {
  const std::string moves = without(replayNamed("play-pause.txt"), "active 0");
  // The reference: the same four moves, then the window closes; its frames up to there are the
  // ones every run of these moves presents.
  PlayerHome reference;
  ASSERT_EQ(reference.run(0, moves), 0);
  const std::optional<GameSaveRecord> closed = savedGameOf(reference);
  ASSERT_TRUE(closed);
  const size_t framesBeforeTheClose = framesIn(reference.dumpOf(0));

  // SIGHUP: the terminal the program was started from is closed.
  for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    // No end for a long while: the signal comes once the moves are on the screen.
    PlayerHome home;
    const pid_t program = home.start(0, without(moves, " end") + "3600000 stylus move 1 1\n");
    ASSERT_GT(program, 0);
    for (int wait = 0; wait < 6000 && framesIn(home.dumpOf(0)) < framesBeforeTheClose; ++wait) {
      usleep(10000);
    }
    kill(program, signalNumber);
    EXPECT_EQ(exitStatusOf(program), 0);
    const std::optional<GameSaveRecord> saved = savedGameOf(home);
    ASSERT_TRUE(saved) << "the signal saved nothing";
    EXPECT_EQ(saved->points, closed->points);
    ASSERT_EQ(saved->cells.size(), closed->cells.size());
    for (size_t i = 0; i < closed->cells.size(); ++i) {
      EXPECT_EQ(saved->cells[i].type, closed->cells[i].type) << "cell " << i;
    }
  }
}

TEST(ProgramSaves, WhatCannotBeReadAsTheSavedGameIsMovedAsideAndThePauseSaves) {
  // A record there counts as a saved game: "Journey" asks whether to continue it, and "New
  // game" (soft key 2) starts afresh; the moves then play on another board.
  const std::string askedFirst =
      "6500 key down 0x71  # New game\n6600 key up 0x71\n7500 key down 0x0d\n7600 key up 0x0d\n";
  const struct {
    const char* name;
    void (*make)(const fs::path& store);
    fs::path setAsideIn;  // relative to the registry folder
    bool asked;
  } cases[] = {
      {"a folder as record 1",
       [](const fs::path& store) { fs::create_directories(store / "1" / "inside"); }, "gsv", false},
      {"a record over the size limit",
       [](const fs::path& store) {
         fs::create_directories(store);
         std::ofstream(store / "1", std::ios::binary) << std::string(1 << 20, 'x');
       },
       "gsv", true},
      {"a file as the store's folder",
       [](const fs::path& store) {
         fs::create_directories(store.parent_path());
         std::ofstream(store) << "not a folder";
       },
       "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerHome home;
    c.make(home.registryFolder() / "gsv");
    const std::string replay = replayNamed("play-pause.txt");
    const std::string withoutStart = without(without(replay, "7000 key"), "7100 key");
    ASSERT_EQ(home.run(0, c.asked ? merged(withoutStart, askedFirst) : replay), 0);
    const std::optional<GameSaveRecord> saved = savedGameOf(home);
    ASSERT_TRUE(saved) << "the pause saved nothing";
    EXPECT_EQ(saved->level, 0);
    if (!c.asked) {
      EXPECT_EQ(saved->points, 4);
    }
    // Nothing of the player's was deleted: it stands beside, under a name that is no record.
    EXPECT_EQ(namesIn(home.registryFolder() / c.setAsideIn, kSetAsidePrefix).size(), 1u);
    EXPECT_EQ(home.errorsOf(0).find("could not save"), std::string::npos) << home.errorsOf(0);
  }
}

TEST(ProgramSaves, AReadOnlyConfigurationFolderShowsSaveFailedOnceAndSaysWhyOnStandardError) {
  PlayerHome home;
  if (const std::optional<std::string> reason = runWithoutPrivileges(home)) GTEST_SKIP() << *reason;
  const fs::path config = home.root() / "config" / "sunnybeads";
  fs::create_directories(config);
  fs::permissions(config, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  // The pause of play-pause.txt saves the game; once the window is active again the box comes
  // on top of the in-game menu.
  const std::string replay =
      without(replayNamed("play-pause.txt"), " end") + "24000 active 1\n26000 end\n";
  ASSERT_EQ(home.run(0, replay), 0);
  EXPECT_FALSE(home.record("gsv"));
  const std::vector<std::string> lines = linesHolding(home.errorsOf(0), "could not save");
  ASSERT_EQ(lines.size(), 1u) << home.errorsOf(0);
  EXPECT_NE(lines[0].find("\"gsv\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(config.string()), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Permission denied"), std::string::npos) << lines[0];
  EXPECT_TRUE(showsMessageBox(home.lastFrame(0))) << home.lastFrame(0);
  fs::permissions(config, fs::perms::owner_all);

  // The same run with a folder it may write to ends on the in-game menu, no box.
  PlayerHome control;
  ASSERT_EQ(control.run(0, replay), 0);
  EXPECT_TRUE(control.record("gsv"));
  EXPECT_TRUE(showsInGameMenu(control.lastFrame(0))) << control.lastFrame(0);
}

TEST(ProgramSaves, ALeftoverLanguageTemporaryIsRemovedAtTheNextStart) {
  PlayerHome home;
  fs::create_directories(home.dataFolder());
  std::ofstream(home.dataFolder() / "langid.new") << "half";
  ASSERT_EQ(home.run(0, "3000 end\n"), 0);
  EXPECT_FALSE(fs::exists(home.dataFolder() / "langid.new"));
}

// ---------------------------------------------------------------------------------------------
// Links and starts

constexpr const char* kOpenSecondLinkThenChangeLanguage =
    "4500 stylus down 120 142\n"  // English
    "4600 stylus up 120 142\n"
    "5500 key down 0x71\n"  // sound: No
    "5600 key up 0x71\n"
    "6500 stylus down 120 243\n"  // "More games"
    "6600 stylus up 120 243\n"
    "7500 stylus down 120 90\n"  // its second link
    "7600 stylus up 120 90\n"
    "9500 key down 0x70\n"  // "OK" on the box
    "9600 key up 0x70\n"
    "10500 key down 0x71\n"  // back to the main menu, up four entries to the language, right
    "10600 key up 0x71\n"
    "11000 key down 0x26\n"
    "11100 key up 0x26\n"
    "11500 key down 0x26\n"
    "11600 key up 0x26\n"
    "12000 key down 0x26\n"
    "12100 key up 0x26\n"
    "12500 key down 0x26\n"
    "12600 key up 0x26\n"
    "13000 key down 0x27\n"
    "13100 key up 0x27\n"
    "14500 end\n";

TEST(ProgramSaves, AnOpenerThatFailsShowsLinkFailedAndTheProgramRunsOn) {
  PlayerHome home;
  const fs::path bin = home.root() / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"no method available\" >&2\nexit 3\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  ASSERT_EQ(home.run(0, kOpenSecondLinkThenChangeLanguage,
                     {"SUNNYBEADS_OPENER=", "PATH=" + bin.string() + ":" + (path ? path : "")}),
            0);
  // The language choice also has only the left soft key: the box is the one after a screen
  // with both.
  std::vector<fs::path> frames;
  for (const auto& entry : fs::directory_iterator(home.dumpOf(0))) frames.push_back(entry.path());
  std::sort(frames.begin(), frames.end());
  bool menusSeen = false, boxShown = false;
  for (const fs::path& frame : frames) {
    menusSeen = menusSeen || showsInGameMenu(frame);
    boxShown = boxShown || (menusSeen && showsMessageBox(frame));
  }
  EXPECT_TRUE(boxShown);
  // The program ran on after the box: the language change came, German is stored.
  EXPECT_EQ(home.dataFile("langid"), std::string("\0\0\0\1", 4));
}

TEST(ProgramSaves, AStartThatFailsExitsNonZeroWithOneLineNamingWhatFailed) {
  const std::string builtArchive = readAll(fs::path(SUNNYBEADS_BINARY_DIR) / "game.dat");
  const struct {
    const char* name;
    void (*make)(const fs::path& archive, const std::string& built);
    std::vector<std::string> environment;
    std::string said;  // after the program folder, when the archive is named
    bool namesArchive;
  } cases[] = {
      {"no game.dat", [](const fs::path&, const std::string&) {}, {}, "/game.dat: not found", true},
      {"game.dat cut short",
       [](const fs::path& archive, const std::string& built) {
         std::ofstream(archive, std::ios::binary) << built.substr(0, built.size() / 3);
       },
       {},
       "/game.dat: not a 7z archive that can be read",
       true},
      {"a folder as game.dat",
       [](const fs::path& archive, const std::string&) { fs::create_directory(archive); },
       {},
       "/game.dat: access denied, or not a file",
       true},
      {"a screen size game.dat has no entry for",
       [](const fs::path& archive, const std::string& built) {
         std::ofstream(archive, std::ios::binary) << built;
       },
       {"SUNNYBEADS_SCREEN=320x240"},
       "game.dat has no entry 320x240.dat",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path program = folder.path() / "sunnybeads";
    fs::copy_file(kProgram, program);
    c.make(folder.path() / "game.dat", builtArchive);
    PlayerHome home;
    EXPECT_NE(home.run(0, "5000 end\n", c.environment, program), 0);
    const std::vector<std::string> lines = linesHolding(home.errorsOf(0), "sunnybeads: ");
    ASSERT_EQ(lines.size(), 1u) << home.errorsOf(0);
    const std::string expected = c.namesArchive ? folder.path().string() + c.said : c.said;
    EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];
  }
}

TEST(ProgramSaves, AWindowSizeTheDisplayRefusesFailsTheStartNamingIt) {
  TempFolder folder;
  std::ofstream(folder.path() / "replay.txt") << "3000 end\n";
  const fs::path errors = folder.path() / "stderr.txt";
  const int status =
      runProgram({"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                  "SUNNYBEADS_REPLAY=" + (folder.path() / "replay.txt").string(),
                  "XDG_RUNTIME_DIR=" + folder.path().string(),
                  "XDG_DATA_HOME=" + (folder.path() / "data").string(),
                  "XDG_CONFIG_HOME=" + (folder.path() / "config").string()},
                 {"/nofullscreen", "/width", "5000", "/height", "5000"}, kProgram, errors);
  EXPECT_NE(status, 0);
  const std::vector<std::string> lines = linesHolding(readAll(errors), "sunnybeads: ");
  ASSERT_EQ(lines.size(), 1u) << readAll(errors);
  EXPECT_NE(lines[0].find("cannot show a 5000x5000 screen"), std::string::npos) << lines[0];
}

TEST(ProgramSaves, ADamagedFontPictureFailsTheStartNamingIt) {
  TempFolder folder;
  const fs::path staging = stagingCopy(folder.path());
  std::ofstream(staging / "480x640" / "menu_red_0.png", std::ios::binary | std::ios::trunc)
      << "\x89PNG\r\n\x1a\n damaged";
  ASSERT_EQ(packProgramFolder(folder.path()), 0);
  PlayerHome home;
  EXPECT_NE(home.run(0, "6000 end\n", {"SUNNYBEADS_SCREEN=480x640"}, folder.path() / "sunnybeads"),
            0);
  // The picture's decoder says what it refused; the start's failure is one line naming it.
  EXPECT_NE(home.errorsOf(0).find("480x640/menu_red_0.png of game.dat does not decode"),
            std::string::npos)
      << home.errorsOf(0);
  const std::vector<std::string> lines =
      linesHolding(home.errorsOf(0), "sunnybeads: the start failed");
  ASSERT_EQ(lines.size(), 1u) << home.errorsOf(0);
  EXPECT_NE(lines[0].find("Missing or unusable resource: menu_red_0"), std::string::npos)
      << lines[0];
  EXPECT_EQ(home.errorsOf(0).find("NullPointerException"), std::string::npos) << home.errorsOf(0);
}

TEST(ProgramSaves, AnUnreadableDataFolderStillLetsTheGameStart) {
  PlayerHome home;
  if (const std::optional<std::string> reason = runWithoutPrivileges(home)) GTEST_SKIP() << *reason;
  // A game.dat in the data folder would be looked at first; the folder cannot be entered.
  fs::create_directories(home.dataFolder());
  std::ofstream(home.dataFolder() / "game.dat") << "unreachable";
  fs::permissions(home.dataFolder(), fs::perms::none);
  const int status = home.run(0, "5000 end\n");
  fs::permissions(home.dataFolder(), fs::perms::owner_all);
  EXPECT_EQ(status, 0) << home.errorsOf(0);
  EXPECT_TRUE(showsMessageBox(home.lastFrame(0))) << "the language choice did not come";
}

TEST(ProgramSaves, AVeryLongDataFolderNameStillLetsTheGameStart) {
  PlayerHome home;
  const std::string longName = "/" + std::string(6000, 'd');
  EXPECT_EQ(home.run(0, "5000 end\n", {"XDG_DATA_HOME=" + longName}), 0) << home.errorsOf(0);
  EXPECT_TRUE(showsMessageBox(home.lastFrame(0))) << "the language choice did not come";
}

TEST(ProgramSaves, WithoutAnyDisplayTheProgramSaysSoAndFails) {
  // env -u leaves the variables out; the dummy drivers are not asked for. An empty driver
  // variable asks for none either.
  const std::vector<std::string> driverCases[] = {{"-u", "SDL_VIDEODRIVER"}, {"SDL_VIDEODRIVER="}};
  for (const std::vector<std::string>& driver : driverCases) {
    SCOPED_TRACE(driver.back());
    PlayerHome home;
    std::vector<std::string> launcher = {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"};
    launcher.insert(launcher.end(), driver.begin(), driver.end());
    launcher.push_back("SDL_AUDIODRIVER=dummy");
    home.setLauncher(launcher);
    EXPECT_NE(home.run(0, "3000 end\n"), 0);
    const std::vector<std::string> lines = linesHolding(home.errorsOf(0), "sunnybeads: ");
    ASSERT_EQ(lines.size(), 1u) << home.errorsOf(0);
    EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
  }
}

}  // namespace
