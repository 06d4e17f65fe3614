// The whole program, run as a separate process: headless, on an input replay that ends after a
// few seconds of virtual time. Two runs of the same replay must exit 0 (AddressSanitizer's leak
// check included) and present the same frames.
#include <gtest/gtest.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(SUNNYBEADS_BINARY_DIR) / "sunnybeads";

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder under the temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "program-run-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs the program with the extra environment and answers its exit status (-1 when it did not
// exit normally).
int runProgram(const std::vector<std::string>& extraEnvironment,
               const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> environment = extraEnvironment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('=') + 1);
    const bool replaced =
        std::any_of(environment.begin(), environment.end(),
                    [&name](const std::string& e) { return e.starts_with(name); });
    if (!replaced) environment.push_back(text);
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = kProgram.string();
  std::vector<std::string> argumentTexts = arguments;
  std::vector<char*> argv{program.data()};
  for (std::string& argument : argumentTexts) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
    return -1;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The frames of a dump folder, in order.
std::vector<std::string> framesOf(const fs::path& folder) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path());
  std::sort(names.begin(), names.end());
  std::vector<std::string> frames;
  for (const fs::path& name : names)
    frames.push_back(name.filename().string() + ":" + readAll(name));
  return frames;
}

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

TEST(ProgramRun, AnUnreadableReplayClosesTheWindowAtOnce) {
  TempFolder folder;
  const int status = runProgram({"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                 "SUNNYBEADS_REPLAY=" + (folder.path() / "missing").string(),
                                 "XDG_RUNTIME_DIR=" + folder.path().string()});
  EXPECT_EQ(status, 0);
}

}  // namespace
