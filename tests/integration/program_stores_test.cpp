// What the stores and the language file own, end to end: the whole program, headless, each test
// from a fresh player's home. Game over deletes the saved game's records and nothing else of the
// player's; a stray file in a store is no save; a start removes only the temporaries of copies
// that no longer run; a save that fails names the path that was tried and the system's reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameSaveRecord.h"
#include "integration/support/ProgramRun.h"
#include "integration/support/SavedGameOf.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "platform/wince/support/WinceFixture.h"

namespace {

using namespace program_run;
using sunnybeads::GameSaveRecord;

void put(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ProgramStores, GameOverDeletesTheSavedGamesRecordsAndKeepsEverythingElse) {
  // play-timebar.txt pauses a level (the game is saved), then loses it: game over.
  const std::string setAside = ".~unreadable.1.4242.0";
  const struct {
    const char* name;
    bool withBackup;
    fs::path setAsideAfter;  // relative to the registry folder
  } cases[] = {
      {"a backup beside the record", true, fs::path("gsv") / setAside},
      {"only a set-aside copy beside the record", false, ".~unreadable.gsv.1.4242.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerHome home;
    const fs::path store = home.registryFolder() / "gsv";
    if (c.withBackup) put(store / "1.bak", "the player's backup");
    put(store / setAside, "what could not be read");
    ASSERT_EQ(home.run(0, replayNamed("play-timebar.txt")), 0);
    EXPECT_FALSE(home.record("gsv")) << "the game over left the saved game";
    if (c.withBackup) {
      EXPECT_EQ(readAll(store / "1.bak"), "the player's backup");
    }
    EXPECT_EQ(readAll(home.registryFolder() / c.setAsideAfter), "what could not be read");
    EXPECT_EQ(home.errorsOf(0).find("could not save"), std::string::npos) << home.errorsOf(0);
  }
}

TEST(ProgramStores, AStrayFileInAStoreIsNoRecordAndBlocksNoSave) {
  // A real save, kept by the player under another name.
  PlayerHome reference;
  ASSERT_EQ(reference.run(0, replayNamed("play-pause.txt")), 0);
  const std::optional<std::string> backup = reference.record("gsv");
  ASSERT_TRUE(backup);

  PlayerHome home;
  const fs::path store = home.registryFolder() / "gsv";
  put(store / "1.bak", *backup);
  put(store / "notes", "mine");
  // No question whether to continue: the moves of the replay play the first level afresh.
  ASSERT_EQ(home.run(0, replayNamed("play-pause.txt")), 0);
  const std::optional<GameSaveRecord> saved = savedGameOf(home);
  ASSERT_TRUE(saved) << "the pause saved nothing";
  EXPECT_EQ(saved->level, 0);
  EXPECT_EQ(saved->points, 4);
  EXPECT_EQ(readAll(store / "1.bak"), *backup);
  EXPECT_EQ(readAll(store / "notes"), "mine");
  EXPECT_EQ(home.errorsOf(0).find("could not save"), std::string::npos) << home.errorsOf(0);
}

TEST(ProgramStores, AStartRemovesOnlyTemporariesOfCopiesThatNoLongerRun) {
  PlayerHome home;
  // This test's own process stands for another copy that is running; its writes are in flight.
  const std::string running = wince_test::copyTagOf(getpid());
  const std::string gone = wince_test::copyTagOf(wince_test::goneProcess());
  const fs::path settings = home.registryFolder() / "cfg";
  put(settings / "1", std::string("\x1e\x14\x00", 3));
  const struct {
    fs::path path;
    int ageSeconds;
    bool kept;
  } cases[] = {
      {settings / (".~tmp." + running + ".0"), 0, true},
      {settings / (".~tmp." + gone + ".0"), 0, false},
      {settings / (".~tmp." + running + ".1"), 2 * 60 * 60, false},
      {home.dataFolder() / ("langid.new." + running + ".0"), 0, true},
      {home.dataFolder() / ("langid.new." + gone + ".0"), 0, false},
      {home.dataFolder() / ("langid.new." + running + ".1"), 2 * 60 * 60, false},
  };
  for (const auto& c : cases) {
    put(c.path, "in flight");
    wince_test::age(c.path, c.ageSeconds);
  }
  ASSERT_EQ(home.run(0, "3000 end\n"), 0);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(c.path), c.kept) << c.path;
}

TEST(ProgramStores, ASaveThatFailsNamesThePathTriedAndTheSystemsReason) {
  // A home that cannot hold the user's folders: a file stands where its parent folder belongs.
  PlayerHome home;
  put(home.root() / "plain", "not a folder");
  const fs::path userHome = home.root() / "plain" / "home";
  // The first run's language choice saves "/langid"; the sound choice saves "cfg".
  const std::string replay =
      "4000 key down 0x0d\n4100 key up 0x0d\n5000 key down 0x0d\n5100 key up 0x0d\n6000 end\n";
  ASSERT_EQ(
      home.run(0, replay, {"HOME=" + userHome.string(), "XDG_DATA_HOME=", "XDG_CONFIG_HOME="}), 0);
  const std::vector<std::string> lines = linesHolding(home.errorsOf(0), "could not save");
  ASSERT_FALSE(lines.empty()) << home.errorsOf(0);
  const std::vector<std::string> language = linesHolding(home.errorsOf(0), "\"langid\"");
  ASSERT_EQ(language.size(), 1u) << home.errorsOf(0);
  EXPECT_NE(language[0].find(" to " + (userHome / ".local/share/sunnybeads").string() +
                             ": Not a directory"),
            std::string::npos)
      << language[0];
  for (const std::string& line : lines) {
    EXPECT_NE(line.find(" to " + userHome.string() + "/"), std::string::npos) << line;
    EXPECT_NE(line.find(": Not a directory"), std::string::npos) << line;
    EXPECT_EQ(line.find(kProgram.parent_path().string() + "/"), std::string::npos) << line;
  }
}

}  // namespace
