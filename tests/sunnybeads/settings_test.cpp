/*
 * Checks what a game keeps from one run to the next: volumes and highest level as bytes in record
 * 1 of the store "cfg", and the language choice as a four-byte file. The tests either save through
 * a Game or plant raw bytes, then load and compare. Calling restart() between the two swaps in a
 * new application and Game but leaves the stored data alone, so a value that comes back must have
 * been read from storage.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "Game.h"
#include "SoundManager.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "platform/wince/support/WinceFixture.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "win/microedition/rms/DRecordStore.h"

using namespace sunnybeads;
using zan::lang::DbyteArray;
using zan::lang::DbyteArrayPtr;
using zan::lang::DString;
using zan::lang::DStringPtr;
using zan::microedition::midlet::DMIDlet;
using zan::microedition::rms::DRecordStore;

using namespace test_support;

namespace {

class SettingsTest : public wince_test::WinceFixture {
 protected:
  void SetUp() override {
    WinceFixture::SetUp();
    restart();
  }
  // The host application and the current midlet are static, so without this they would carry over
  // into the next test.
  void TearDown() override {
    game = nullptr;
    DMIDlet::setHostApplication(nullptr);
    DMIDlet::current = nullptr;
    WinceFixture::TearDown();
  }
  // A new run: a new application and a game whose sound set-up put the default volumes.
  void restart(int32_t levelCount = 30) {
    game = nullptr;
    DMIDlet::setHostApplication(nullptr);
    DMIDlet::setHostApplication(new NamedApp);
    game = new Game();
    // Set by hand because no levels are loaded here; loading limits the highest level to
    // levelCount - 1.
    game->levelCount = levelCount;
    game->soundManager = new gamelib::SoundManager();
    game->soundManager->setSoundVolume(Game::kDefaultSoundVolume);
    game->soundManager->setMusicVolume(Game::kDefaultMusicVolume);
  }
  // The bytes become record 1, the one storedSettings() reads, only while the store has had no
  // record before.
  static void storeSettings(const Bytes& bytes) {
    DRecordStore::openRecordStore(new DString(u"cfg"), true)
        ->addRecord(arrayOf(bytes), 0, static_cast<int32_t>(bytes.size()));
  }
  // Opens without creating, so a read cannot itself bring the store into being.
  static Bytes storedSettings() {
    return bytesOf(DRecordStore::openRecordStore(new DString(u"cfg"), false)->getRecord(1));
  }
  std::filesystem::path languageFile() const { return data / "langid"; }

  GamePtr game;
};

}  // namespace

TEST_F(SettingsTest, AFirstRunKeepsTheDefaults) {
  game->loadSettings();
  // Plain numbers instead of the constants, so that a changed default shows up here.
  EXPECT_EQ(game->soundManager->getSoundVolume(), 30);
  EXPECT_EQ(game->soundManager->getMusicVolume(), 20);
  EXPECT_EQ(game->highestLevel, 0);
  EXPECT_EQ(game->loadLanguageId(), Game::kNoLanguageId);
  EXPECT_FALSE(std::filesystem::exists(registry / "Software/Fablemill/SunnyBeads/cfg"))
      << "loading creates no store";
}

TEST_F(SettingsTest, SettingsComeBackAfterARestart) {
  game->soundManager->setSoundVolume(45);
  // Zero differs from the default of 20, so the reload proves that a stored 0 counts as a value
  // and not as missing.
  game->soundManager->setMusicVolume(0);
  game->highestLevel = 7;
  game->saveSettings();
  EXPECT_EQ(storedSettings(), (Bytes{45, 0, 7}));
  game->highestLevel = 8;
  game->saveSettings();  // the second save replaces record 1
  EXPECT_EQ(storedSettings(), (Bytes{45, 0, 8}));

  restart();
  game->loadSettings();
  EXPECT_EQ(game->soundManager->getSoundVolume(), 45);
  EXPECT_EQ(game->soundManager->getMusicVolume(), 0);
  EXPECT_EQ(game->highestLevel, 8);
}

TEST_F(SettingsTest, DamagedSettingsLoadWhatTheyCan) {
  struct Case {
    const char* what;
    Bytes bytes;
    int32_t levelCount;
    int32_t sound, music, highest;
  };
  // Bytes are signed: 0x80 is -128 and is raised to 0, 0xFF is -1 and gives level 0. A music
  // volume of 100 is cut to 64, and level 100 of 30 becomes 29. A missing byte leaves its default,
  // and a fourth byte is ignored.
  const Case cases[] = {
      {"empty record", {}, 30, 30, 20, 0},
      {"only the sound volume", {50}, 30, 50, 20, 0},
      {"no level byte", {50, 40}, 30, 50, 40, 0},
      {"volumes out of range", {0x80, 100, 5}, 30, 0, 64, 5},
      {"negative level", {10, 11, 0xFF}, 30, 10, 11, 0},
      {"level beyond the levels", {10, 11, 100}, 30, 10, 11, 29},
      {"the last level", {10, 11, 29}, 30, 10, 11, 29},
      {"no levels at all", {10, 11, 5}, 0, 10, 11, 0},
      {"trailing bytes", {10, 11, 5, 99}, 30, 10, 11, 5},
  };
  for (const Case& c : cases) {
    storeSettings(c.bytes);
    // A new game per case, or volumes loaded by the previous case would pass for defaults.
    restart(c.levelCount);
    game->loadSettings();
    EXPECT_EQ(game->soundManager->getSoundVolume(), c.sound) << c.what;
    EXPECT_EQ(game->soundManager->getMusicVolume(), c.music) << c.what;
    EXPECT_EQ(game->highestLevel, c.highest) << c.what;
    // Record numbers go on counting within a store, so the next case needs a new one for its bytes
    // to be record 1.
    DRecordStore::deleteRecordStore(new DString(u"cfg"));
  }
}

TEST_F(SettingsTest, TheHighestLevelIsSavedWithinTheByte) {
  // 127 is the largest signed byte; 200 stored unchanged would read back as -56.
  game->highestLevel = 200;
  game->saveSettings();
  EXPECT_EQ(storedSettings(), (Bytes{30, 20, 127}));
  game->soundManager = nullptr;  // without sound set up, the default volumes are kept
  game->highestLevel = 3;
  game->saveSettings();
  EXPECT_EQ(storedSettings(), (Bytes{30, 20, 3}));
}

TEST_F(SettingsTest, TheLanguageChoiceComesBackAfterARestart) {
  game->saveLanguageId(2);
  EXPECT_EQ(wince_test::readAll(languageFile()), bytesText({0, 0, 0, 2}));
  // Four different bytes show the order, highest byte first, which 2 alone would not fully prove.
  game->saveLanguageId(0x01020304);  // replaces the file
  EXPECT_EQ(wince_test::readAll(languageFile()), bytesText({1, 2, 3, 4}));
  EXPECT_FALSE(std::filesystem::exists(data / "langid.new")) << "no temporary file is left";
  restart();
  EXPECT_EQ(game->loadLanguageId(), 0x01020304);
}

TEST_F(SettingsTest, AShortLanguageFileReadsAsNoChoice) {
  const Bytes cases[] = {{}, {0}, {0, 0, 1}};
  for (const Bytes& bytes : cases) {
    wince_test::writeAll(languageFile(), bytesText(bytes));
    EXPECT_EQ(game->loadLanguageId(), Game::kNoLanguageId) << bytes.size();
  }
  // The first four bytes are the signed number -2; the fifth is ignored.
  wince_test::writeAll(languageFile(), bytesText({0xFF, 0xFF, 0xFF, 0xFE, 9}));
  EXPECT_EQ(game->loadLanguageId(), -2) << "the index is read as it stands";
}

TEST_F(SettingsTest, AFailedLanguageWriteKeepsThePreviousChoice) {
  game->saveLanguageId(1);
  // The temporary file cannot be written: the file size limit allows no byte.
  EXPECT_EQ(wince_test::inChildProcess([&] {
              // By default this signal ends the process; ignored, the write returns an error that
              // the save has to handle.
              signal(SIGXFSZ, SIG_IGN);
              const rlimit none{0, 0};
              setrlimit(RLIMIT_FSIZE, &none);
              game->saveLanguageId(2);
              return 0;
            }),
            0);
  EXPECT_EQ(game->loadLanguageId(), 1);
  // Counting the entries catches a leftover under any name: only the language file may remain.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data), {}), 1)
      << "the failed write left no temporary file";
  // A temporary file left by an interrupted write is simply replaced.
  wince_test::writeAll(data / "langid.new", "junk");
  game->saveLanguageId(3);
  EXPECT_EQ(game->loadLanguageId(), 3);
  EXPECT_FALSE(std::filesystem::exists(data / "langid.new"));
}

TEST_F(SettingsTest, TheLanguageSaveNeverWritesThroughALinkInItsTemporarysPlace) {
  wince_test::writeAll(root / "victim", "untouched");
  // Nothing has been saved yet, and a link can only be created in an existing folder.
  std::filesystem::create_directories(data);
  // At the name shared by every copy, and at this copy's own next names.
  std::filesystem::create_symlink(root / "victim", data / "langid.new");
  // Occupies numbers 0 to 7 for this copy's tag, so the save has to get past names already taken.
  for (int n = 0; n < 8; ++n) {
    std::filesystem::create_symlink(
        root / "victim", data / ("langid.new." + wince::copyTag() + "." + std::to_string(n)));
  }
  game->saveLanguageId(2);
  // Opening one of the links for writing would have changed this file.
  EXPECT_EQ(wince_test::readAll(root / "victim"), "untouched");
  EXPECT_EQ(wince_test::readAll(languageFile()), bytesText({0, 0, 0, 2}));
  EXPECT_TRUE(std::filesystem::is_symlink(data / "langid.new"));
}

TEST_F(SettingsTest, ALanguageFileBesideTheProgramIsReadUntilAChoiceIsSaved) {
  wince_test::writeAll(program / "langid", bytesText({0, 0, 0, 4}));
  // With no file in the data folder, the one in the program folder supplies the choice; after a
  // save the data folder's file takes precedence.
  EXPECT_EQ(game->loadLanguageId(), 4);
  game->saveLanguageId(1);
  EXPECT_EQ(game->loadLanguageId(), 1);
  EXPECT_EQ(wince_test::readAll(program / "langid"), bytesText({0, 0, 0, 4}))
      << "the program folder is left as installed";
}
