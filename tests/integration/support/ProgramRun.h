// The whole program run as a separate process, headless, on an input replay: a fresh home with
// its own XDG_DATA_HOME and XDG_CONFIG_HOME (kept across runs, so a second run finds what the
// first wrote), the test opener's file, the frame dump, and readers for the records and frames
// a run leaves behind.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.h"
#include "displaykit/DisplayKit.h"

extern char** environ;

namespace program_run {

namespace fs = std::filesystem;

inline const fs::path kProgram = fs::path(SUNNYBEADS_BINARY_DIR) / "sunnybeads";
inline const fs::path kReplays = fs::path(SUNNYBEADS_SOURCE_DIR) / "tests/integration/replays";

inline std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using test_support::TempFolder;

// Starts `program` with the extra environment (replacing variables of the same name); its
// standard error goes to `errors` when one is given. Answers its process id, or -1.
inline pid_t startProgram(const std::vector<std::string>& extraEnvironment,
                          const std::vector<std::string>& arguments = {},
                          const fs::path& program = kProgram, const fs::path& errors = {}) {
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
  std::string path = program.string();
  std::vector<std::string> argumentTexts = arguments;
  std::vector<char*> argv{path.data()};
  for (std::string& argument : argumentTexts) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!errors.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  // The program starts with the signals it sets up itself at their defaults, whatever this
  // process ignores (a run under nohup, for example).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGHUP);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int started =
      posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return started == 0 ? pid : -1;
}

// The exit status of a started program (-1 when it did not exit normally).
inline int exitStatusOf(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `program` as startProgram does and answers its exit status.
inline int runProgram(const std::vector<std::string>& extraEnvironment,
                      const std::vector<std::string>& arguments = {},
                      const fs::path& program = kProgram, const fs::path& errors = {}) {
  return exitStatusOf(startProgram(extraEnvironment, arguments, program, errors));
}

// Runs a tool in `folder` (found on PATH) and answers its exit status, -1 when it did not start
// or did not exit normally.
inline int runTool(const std::vector<std::string>& arguments, const fs::path& folder) {
  std::vector<std::string> texts = arguments;
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return started == 0 ? exitStatusOf(pid) : -1;
}

// A program folder of its own for a test that changes the game data: stagingCopy(folder) is a
// copy of the build's staging folder (what game.dat is packed from) to change, and
// packProgramFolder(folder) packs it into folder/game.dat and puts a copy of the built program
// beside it, answering the packer's exit status.
inline const fs::path kGameDataStaging = fs::path(SUNNYBEADS_BINARY_DIR) / "game-data";

inline fs::path stagingCopy(const fs::path& folder) {
  const fs::path staging = folder / "staging";
  fs::copy(kGameDataStaging, staging, fs::copy_options::recursive);
  return staging;
}

inline int packProgramFolder(const fs::path& folder) {
  const int packed = runTool({"7zz", "a", "-t7z", "-m0=LZMA", "-ms=off", "-mf=off", "-bso0",
                              "-bsp0", (folder / "game.dat").string(), "."},
                             folder / "staging");
  if (packed == 0) fs::copy_file(kProgram, folder / "sunnybeads");
  return packed;
}

// The lines of a program's output that hold the part, in order.
inline std::vector<std::string> linesHolding(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.find(part) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// The frames of a dump folder in the order they were presented, as "name:bytes".
inline std::vector<std::string> framesOf(const fs::path& folder) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path());
  std::sort(names.begin(), names.end());
  std::vector<std::string> frames;
  for (const fs::path& name : names) {
    frames.push_back(name.filename().string() + ":" + readAll(name));
  }
  return frames;
}

// A decoded frame; pixels answer 0xRRGGBB as the dump widened them from RGB565.
class Frame {
 public:
  explicit Frame(const fs::path& png) {
    const std::string bytes = readAll(png);
    surface_ = displaykit::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  bool valid() const { return surface_ != nullptr; }
  int32_t width() const { return surface_->surface->width; }
  int32_t height() const { return surface_->surface->height; }
  uint32_t rgb(int32_t x, int32_t y) const {
    const uint16_t p = surface_->surface->Row(y)[x];
    const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
  }

 private:
  displaykit::KeyedSurfacePtr surface_;
};

// One player's machine: the folders the program writes to survive from run to run.
class PlayerHome {
 public:
  PlayerHome() : data_(folder_.path() / "data"), config_(folder_.path() / "config") {}

  const fs::path& root() const { return folder_.path(); }
  fs::path dumpOf(int run) const { return root() / ("dump" + std::to_string(run)); }
  fs::path openedLinks() const { return root() / "opened.txt"; }
  fs::path dataFolder() const { return data_ / "sunnybeads"; }
  fs::path registryFolder() const {
    return config_ / "sunnybeads/registry/Software/Fablemill/SunnyBeads";
  }
  // What run number `run` wrote to standard error.
  std::string errorsOf(int runNumber) const {
    return readAll(root() / ("stderr" + std::to_string(runNumber) + ".txt"));
  }
  // Runs go through this program first (as `launcher[0] launcher[1..] program`), as setpriv.
  void setLauncher(std::vector<std::string> launcher) { launcher_ = std::move(launcher); }

  // Runs the replay text as run number `run` (its frames go to dumpOf(run)); answers the exit
  // status.
  int run(int runNumber, const std::string& replay, const std::vector<std::string>& extra = {},
          const fs::path& program = kProgram) const {
    return exitStatusOf(start(runNumber, replay, extra, program));
  }
  // The same run started, not waited for: answers the process id.
  pid_t start(int runNumber, const std::string& replay, const std::vector<std::string>& extra = {},
              const fs::path& program = kProgram) const {
    const fs::path script = root() / ("replay" + std::to_string(runNumber) + ".txt");
    std::ofstream(script) << replay;
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=dummy",
                                            "SDL_AUDIODRIVER=dummy",
                                            "SUNNYBEADS_REPLAY=" + script.string(),
                                            "SUNNYBEADS_DUMP=" + dumpOf(runNumber).string(),
                                            "SUNNYBEADS_OPENER=" + openedLinks().string(),
                                            "XDG_RUNTIME_DIR=" + root().string(),
                                            "XDG_DATA_HOME=" + data_.string(),
                                            "XDG_CONFIG_HOME=" + config_.string()};
    // An extra variable replaces the one of the same name above.
    for (const std::string& variable : extra) {
      const std::string name = variable.substr(0, variable.find('=') + 1);
      std::erase_if(environment, [&name](const std::string& e) { return e.starts_with(name); });
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    const fs::path errors = root() / ("stderr" + std::to_string(runNumber) + ".txt");
    if (launcher_.empty()) return startProgram(environment, {}, program, errors);
    std::vector<std::string> arguments(launcher_.begin() + 1, launcher_.end());
    arguments.push_back(program.string());
    return startProgram(environment, arguments, launcher_.front(), errors);
  }

  // A record of one of the game's record stores, or nullopt when it was never written.
  std::optional<std::string> record(const std::string& store, int id = 1) const {
    const fs::path path = registryFolder() / store / std::to_string(id);
    if (!fs::exists(path)) return std::nullopt;
    return readAll(path);
  }
  // A file the program wrote into its data folder, or nullopt.
  std::optional<std::string> dataFile(const std::string& name) const {
    const fs::path path = data_ / "sunnybeads" / name;
    if (!fs::exists(path)) return std::nullopt;
    return readAll(path);
  }
  // The last frame a run presented.
  fs::path lastFrame(int runNumber) const {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dumpOf(runNumber))) {
      names.push_back(entry.path());
    }
    std::sort(names.begin(), names.end());
    return names.empty() ? fs::path() : names.back();
  }

 private:
  TempFolder folder_{"program-run"};
  fs::path data_;
  fs::path config_;
  std::vector<std::string> launcher_;
};

// The text of a replay file of tests/integration/replays.
inline std::string replayNamed(const std::string& name) {
  return readAll(kReplays / name);
}

}  // namespace program_run
