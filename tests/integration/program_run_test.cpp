// The whole program, run as a separate process: headless, on an input replay that ends after a
// few seconds of virtual time. Two runs of the same replay must exit 0 (AddressSanitizer's leak
// check included) and present the same frames.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "integration/support/ProgramRun.h"

namespace {

using namespace program_run;

constexpr const char* kReplay =
    "# keys, the stylus and a pause, then the window closes after four seconds\n"
    "500 key down 0x28\n"
    "600 key up 0x28\n"
    "900 stylus down 120 160\n"
    "1000 stylus move 130 170\n"
    "1100 stylus up 130 170\n"
    "1500 active 0\n"
    "2500 active 1\n"
    "3000 key down 0x70\n"
    "3100 key up 0x70\n"
    "4000 end\n";

TEST(ProgramRun, TheSameReplayPresentsTheSameFramesAndExitsCleanly) {
  ASSERT_TRUE(fs::exists(kProgram));
  TempFolder folder;
  const fs::path replay = folder.path() / "replay.txt";
  std::ofstream(replay) << kReplay;
  std::vector<std::vector<std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    const fs::path dump = folder.path() / ("dump" + std::to_string(run));
    const fs::path home = folder.path() / ("home" + std::to_string(run));
    fs::create_directories(home);
    const int status =
        runProgram({"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                    "SUNNYBEADS_REPLAY=" + replay.string(), "SUNNYBEADS_DUMP=" + dump.string(),
                    "XDG_RUNTIME_DIR=" + home.string(), "XDG_DATA_HOME=" + (home / "data").string(),
                    "XDG_CONFIG_HOME=" + (home / "config").string()});
    EXPECT_EQ(status, 0) << "run " << run;
    ASSERT_TRUE(fs::is_directory(dump)) << "run " << run;
    runs.push_back(framesOf(dump));
  }
  // The display's first, empty frame and at least the logo screen.
  EXPECT_GE(runs[0].size(), 2u);
  EXPECT_EQ(runs[0], runs[1]);
}

TEST(ProgramRun, AReplayThatCannotBeUsedFailsTheStart) {
  TempFolder folder;
  fs::create_directory(folder.path() / "a folder");
  std::ofstream(folder.path() / "malformed") << "100 key down 0x28\n50 key up 0x28\n";
  // Far larger than any replay: refused by its size, before it is read.
  std::ofstream(folder.path() / "huge") << "0 end\n";
  fs::resize_file(folder.path() / "huge", 1ull << 30);
  const struct {
    const char* name;
    const char* said;
  } cases[] = {{"missing", "No such file"},
               {"a folder", "not a file"},
               {"malformed", "line 2: time goes back"},
               {"huge", "too large for a replay"}};
  for (const auto& c : cases) {
    const fs::path errors = folder.path() / "stderr.txt";
    const int status = runProgram({"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                   "SUNNYBEADS_REPLAY=" + (folder.path() / c.name).string(),
                                   "XDG_RUNTIME_DIR=" + folder.path().string()},
                                  {}, kProgram, errors);
    EXPECT_NE(status, 0) << c.name;
    const std::string said = readAll(errors);
    EXPECT_NE(said.find("sunnybeads: "), std::string::npos) << c.name;
    EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
  }
}

}  // namespace
