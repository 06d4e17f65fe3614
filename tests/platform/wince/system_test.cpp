/*
 * Checks what the system calls report about the running program, the platform type and the user's
 * folders. Each answer comes from process-wide state, the module path override or environment
 * variables, which a test sets before it asks. Overrides of the module path are taken back at the
 * end of the test, since the first test expects the real path of the executable.
 */
#include <string>

#include "platform/wince/support/WinceFixture.h"
#include "wince/WinCE.h"

namespace wince_test {
namespace {

constexpr DWORD kDeviceNameUnits = 260;

TEST(SystemTest, TheModuleFileNameIsTheRunningProgramInDeviceForm) {
  const std::string ownPath = fs::read_symlink("/proc/self/exe").string();
  char16_t buffer[4096];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 4096);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(std::u16string(buffer, length), device(ownPath));
  // The returned length leaves out the terminator, which sits right behind the name.
  EXPECT_EQ(buffer[length], 0);
  EXPECT_EQ(wince::moduleFileName(), device(ownPath));
  EXPECT_EQ(wince::programFolder(), fs::path(ownPath).parent_path().string());
}

TEST(SystemTest, ALongModuleFileNameIsNeverCut) {
  // The path has 1 + 300 + 1 + 300 + 5 = 607 characters; taking off the last 5, "/game", leaves
  // the program folder.
  const std::string longPath = "/" + std::string(300, 'd') + "/" + std::string(300, 'e') + "/game";
  wince::testing::setModulePath(longPath);
  EXPECT_EQ(wince::moduleFileName(), device(longPath));
  EXPECT_EQ(wince::programFolder(), longPath.substr(0, longPath.size() - 5));
  char16_t small[kDeviceNameUnits];
  // A buffer that is too small yields its own size, 260, as the result and holds 259 characters
  // plus a terminator. Only the error code and this count tell the caller that the name was cut.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, kDeviceNameUnits), kDeviceNameUnits);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(small[kDeviceNameUnits - 1], 0);
  char16_t large[1024];
  EXPECT_EQ(GetModuleFileNameW(nullptr, large, 1024), longPath.size());
  EXPECT_EQ(std::u16string(large), device(longPath));
  wince::testing::setModulePath(std::nullopt);
}

TEST(SystemTest, ANameThatIsNotUtf8SurvivesTheRoundTrip) {
  wince::testing::setModulePath("/opt/caf\xE9/game");
  // The byte E9 is not valid UTF-8 here, so it becomes the lone surrogate 0xDC00 + 0xE9 = 0xDCE9
  // and can be turned back later.
  EXPECT_EQ(wince::moduleFileName(), u"\\opt\\caf\xDCE9\\game");
  wince::testing::setModulePath(std::nullopt);
}

struct PlatformCase {
  std::optional<std::string> variable;
  std::u16string expected;
};

void PrintTo(const PlatformCase& c, std::ostream* out) {
  *out << (c.variable ? "\"" + *c.variable + "\"" : std::string("unset"));
}

class PlatformTypeTest : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformTypeTest, AnswersThePlatformTheEnvironmentChose) {
  ScopedEnv platform("SUNNYBEADS_PLATFORM");
  GetParam().variable ? platform.set(*GetParam().variable) : platform.clear();
  char16_t buffer[255] = {};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof buffer, buffer, 0));
  EXPECT_EQ(std::u16string(buffer), GetParam().expected);
}

// Only the exact text "SmartPhone" selects that platform; another letter case, a trailing blank,
// an empty value or no variable at all falls back to PocketPC.
INSTANTIATE_TEST_SUITE_P(Variables, PlatformTypeTest,
                         ::testing::Values(PlatformCase{std::nullopt, u"PocketPC"},
                                           PlatformCase{"SmartPhone", u"SmartPhone"},
                                           PlatformCase{"PocketPC", u"PocketPC"},
                                           PlatformCase{"smartphone", u"PocketPC"},
                                           PlatformCase{"SmartPhone ", u"PocketPC"},
                                           PlatformCase{"", u"PocketPC"}));

TEST(SystemTest, PlatformTypeNeedsRoomAndTheRightQuestion) {
  char16_t buffer[255] = {};
  // The size is in bytes: "PocketPC" needs 8 units plus a terminator, so 16 bytes are refused and
  // 18 suffice.
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, 8 * sizeof(char16_t), buffer, 0));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_TRUE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, 9 * sizeof(char16_t), buffer, 0));
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETPLATFORMTYPE + 1, sizeof buffer, buffer, 0));
  EXPECT_FALSE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof buffer, nullptr, 0));
}

TEST(SystemTest, UserFoldersFollowTheXdgRules) {
  ScopedEnv home("HOME"), dataHome("XDG_DATA_HOME"), configHome("XDG_CONFIG_HOME");
  home.set("/home/player");
  dataHome.set("/xdg/data");
  configHome.set("/xdg/config");
  EXPECT_EQ(wince::dataFolder(), "/xdg/data/sunnybeads");
  EXPECT_EQ(wince::configFolder(), "/xdg/config/sunnybeads");
  // A relative or empty XDG value counts as unset and the default below HOME applies. The changed
  // answers also show that the variables are read again after each change.
  dataHome.set("relative/data");
  configHome.set("");
  EXPECT_EQ(wince::dataFolder(), "/home/player/.local/share/sunnybeads");
  EXPECT_EQ(wince::configFolder(), "/home/player/.config/sunnybeads");
  dataHome.clear();
  EXPECT_EQ(wince::dataFolder(), "/home/player/.local/share/sunnybeads");
}

}  // namespace
}  // namespace wince_test
