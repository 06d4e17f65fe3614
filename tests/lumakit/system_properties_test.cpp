/*
 * Checks the property tables, the program folder and the opening of web addresses through settings
 * the process can change: environment variables, a module path and a URL opener. Tests set what
 * they need and then ask; the answers follow the setting in force at the time of the call, so one
 * test can change a setting and ask again. The fixture clears the shared settings afterwards, so
 * test order does not matter.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/ScopedEnv.h"
#include "win/lang/DString.h"
#include "win/lang/DSystem.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "wince/WinCE.h"

using namespace zan::lang;
using zan::microedition::midlet::DMIDlet;

namespace {

// A null result turns into a marker text, so one comparison covers both missing and present keys
// and an empty value stays distinct from a missing one.
std::u16string textProperty(const char* key) {
  DStringPtr value = DSystem::getProperty(DString::fromAscii(key));
  return value.isNull() ? u"<null>" : std::u16string(value->view());
}

int32_t intProperty(const char* key) {
  return DSystem::getIntProperty(DString::fromAscii(key));
}

class SystemPropertiesTest : public ::testing::Test {
 protected:
  // These settings belong to the process; left in place, the SmartPhone platform would change the
  // tables that expect PocketPC.
  void TearDown() override {
    unsetenv("SUNNYBEADS_PLATFORM");
    wince::testing::setModulePath(std::nullopt);
    wince::setUrlOpener(nullptr);
  }
};

}  // namespace

TEST_F(SystemPropertiesTest, TextTable) {
  wince::testing::setModulePath("/opt/Program Files/Game/game.exe");
  struct Case {
    const char* key;
    std::u16string value;
  };
  // Slashes of the module path come back as backslashes and the program's own name is cut off.
  // Keys are case-sensitive, and sound.bps is null here although the number table knows it.
  const Case cases[] = {
      {"file.separator", u"\\"},        {"app.fullpath", u"\\opt\\Program Files\\Game"},
      {"archive.name", u"game.dat"},    {"archive.password", u""},
      {"platform.string", u"PocketPC"}, {"sound.bps", u"<null>"},
      {"App.fullpath", u"<null>"},      {"", u"<null>"},
  };
  for (const Case& c : cases) EXPECT_EQ(textProperty(c.key), c.value) << c.key;
}

TEST_F(SystemPropertiesTest, NumberTable) {
  struct Case {
    const char* key;
    int32_t value;
  };
  // An unknown key yields -1, and input.qwerty yields the same, so the number alone does not tell
  // them apart.
  const Case cases[] = {
      {"platform.type", 2},       {"input.touchscreen", 1},
      {"input.softkeys", 0},      {"input.qwerty", -1},
      {"input.mouse", 0},         {"sound.stereo", 1},
      {"sound.bps", 16},          {"sound.frequency", 44100},
      {"sound.sfx_channels", 32}, {"sound.music_channels", 16},
      {"sound.frequency.1", -1},  {"no.such.key", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(intProperty(c.key), c.value) << c.key;
}

TEST_F(SystemPropertiesTest, SmartPhoneHasSoftKeysAndStillThePointer) {
  setenv("SUNNYBEADS_PLATFORM", "SmartPhone", 1);
  EXPECT_EQ(textProperty("platform.string"), u"SmartPhone");
  EXPECT_EQ(intProperty("input.touchscreen"), 1) << "the desktop's mouse is always there";
  EXPECT_EQ(intProperty("input.softkeys"), 1);
}

TEST_F(SystemPropertiesTest, UserLanguageIsTheDesktopsOrNull) {
  // The test programs start on LANG=C with the other locale variables unset.
  EXPECT_EQ(textProperty("user.language"), u"<null>");
  test_support::ScopedEnv lang("LANG", "de_DE.UTF-8");
  EXPECT_EQ(textProperty("user.language"), u"de");
  lang.set("pt_BR");
  EXPECT_EQ(textProperty("user.language"), u"pt");
}

TEST_F(SystemPropertiesTest, ProgramFolderIsNeverCut) {
  std::string deep = "/" + std::string(600, 'd') + "/game.exe";
  wince::testing::setModulePath(deep);
  std::u16string folder = textProperty("app.fullpath");
  EXPECT_EQ(folder.size(), 601u);
  std::vector<char16_t> small(512);
  // A result larger than the buffer means failure and counts the terminator: 601 + 1 = 602. On
  // success the terminator is left out, hence 6 below.
  EXPECT_EQ(DSystem::applicationFolder(small.data(), 512), 602) << "too long: length + 1";
  wince::testing::setModulePath("/games/x.exe");
  EXPECT_EQ(DSystem::applicationFolder(small.data(), 512), 6);
  EXPECT_EQ(std::u16string(small.data()), u"\\games");
}

TEST_F(SystemPropertiesTest, PlatformRequestOpensOnlyWebAddressesAndAlwaysAnswersTrue) {
  std::vector<std::string> opened;
  wince::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    std::u16string url;
    bool opens;
  };
  const Case cases[] = {
      {u"https://example.org/games", true}, {u"http://example.org/", true},
      {u"file:///etc/passwd", false},       {u"; rm -rf ~", false},
      {u"javascript:alert(1)", false},      {u"", false},
  };
  // Both calls hand a web address to the opener, which makes two entries; other texts never reach
  // it.
  for (const Case& c : cases) {
    opened.clear();
    EXPECT_TRUE(DMIDlet::platformRequest(new DString(c.url)));
    EXPECT_EQ(DMIDlet::openedByPlatform(new DString(c.url)), c.opens);
    EXPECT_EQ(opened.size(), c.opens ? 2u : 0u);
  }
  // With a failing opener only openedByPlatform passes the failure on.
  wince::setUrlOpener([](const std::string&) { return false; });
  EXPECT_TRUE(DMIDlet::platformRequest(new DString(u"https://example.org/")));
  EXPECT_FALSE(DMIDlet::openedByPlatform(new DString(u"https://example.org/")));
}
