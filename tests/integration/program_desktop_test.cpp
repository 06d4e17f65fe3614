// The program as a desktop starts it: its answers to --help, --version and options it does not
// know, given before any window (with no display to open one on, any attempt would fail the
// run); the device's own options, which still reach the display; and the first run's language
// question, whose focus follows the desktop's language.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>

#include <fstream>
#include <string>
#include <vector>

#include "integration/support/ProgramRun.h"

namespace {

using namespace program_run;

struct Answer {
  int status = -1;
  std::string out;
  std::string errors;
  bool presented = false;  // a frame reached a display
};

// Runs the program with `arguments` where no window can open: no display, SDL's X11 driver. A
// replay and a frame dump are set as well, so a program that started the game after all would
// end soon and leave the frames it presented.
Answer answerOf(const std::vector<std::string>& arguments) {
  TempFolder folder("program-options");
  const fs::path out = folder.path() / "out.txt";
  const fs::path errors = folder.path() / "errors.txt";
  const fs::path replay = folder.path() / "replay.txt";
  const fs::path dump = folder.path() / "dump";
  std::ofstream(replay) << "500 end\n";
  std::vector<std::string> environment = {"DISPLAY=",
                                          "WAYLAND_DISPLAY=",
                                          "SDL_VIDEODRIVER=x11",
                                          "SUNNYBEADS_REPLAY=" + replay.string(),
                                          "SUNNYBEADS_DUMP=" + dump.string(),
                                          "XDG_RUNTIME_DIR=" + folder.path().string(),
                                          "XDG_DATA_HOME=" + (folder.path() / "data").string(),
                                          "XDG_CONFIG_HOME=" + (folder.path() / "config").string()};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& own : environment) replaced = replaced || own.starts_with(name);
    if (!replaced) environment.push_back(text);
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string path = kProgram.string();
  std::vector<std::string> words = arguments;
  std::vector<char*> argv{path.data()};
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  Answer answer;
  answer.status = exitStatusOf(pid);
  answer.out = readAll(out);
  answer.errors = readAll(errors);
  answer.presented = fs::exists(dump);
  return answer;
}

std::string firstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// What the usage names: every option, the settings of the environment, the manual page.
void expectUsage(const std::string& text, const std::string& what) {
  for (const char* named :
       {"Usage: sunnybeads", "--help", "-h,", "--version", "/nofullscreen",
        "/width=", "/height=", "SUNNYBEADS_SCREEN", "SUNNYBEADS_PLATFORM", "SUNNYBEADS_REPLAY",
        "SUNNYBEADS_DUMP", "SUNNYBEADS_DUMP_EVERY", "SUNNYBEADS_OPENER", "sunnybeads(6)"}) {
    EXPECT_NE(text.find(named), std::string::npos) << what << " lacks " << named;
  }
}

TEST(ProgramOptions, HelpAndVersionAnswerWithoutAWindow) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"/nofullscreen", "--help"}}) {
    const Answer answer = answerOf(arguments);
    EXPECT_EQ(answer.status, 0) << arguments.back() << ": " << answer.errors;
    expectUsage(answer.out, arguments.back());
    EXPECT_EQ(answer.errors, "") << arguments.back();
    EXPECT_FALSE(answer.presented) << arguments.back();
  }
  const Answer version = answerOf({"--version"});
  EXPECT_EQ(version.status, 0) << version.errors;
  EXPECT_EQ(version.out, "sunnybeads 1.0\n");
  EXPECT_EQ(version.errors, "");
  EXPECT_FALSE(version.presented);
}

TEST(ProgramOptions, AWordNotKnownEndsWithOneLineAndTheUsageOnStandardError) {
  const struct {
    std::vector<std::string> arguments;
    const char* line;
  } cases[] = {
      {{"--fullscreen"}, "sunnybeads: unknown option '--fullscreen'"},
      {{"-v"}, "sunnybeads: unknown option '-v'"},
      {{"/fullscreen"}, "sunnybeads: unknown option '/fullscreen'"},
      {{"/nofullscreen", "/width", "240", "level3"}, "sunnybeads: unexpected argument 'level3'"},
      // The unknown word comes first: --help after it is not reached.
      {{"--colour", "--help"}, "sunnybeads: unknown option '--colour'"},
  };
  for (const auto& c : cases) {
    const Answer answer = answerOf(c.arguments);
    EXPECT_EQ(answer.status, 2) << c.line;
    EXPECT_EQ(firstLine(answer.errors), c.line);
    expectUsage(answer.errors.substr(answer.errors.find('\n') + 1), c.line);
    EXPECT_EQ(answer.out, "") << c.line;
    EXPECT_FALSE(answer.presented) << c.line;
  }
}

TEST(ProgramOptions, TheDeviceOptionsStillSizeTheDisplay) {
  const struct {
    std::vector<std::string> arguments;
    int32_t width, height;
  } cases[] = {{{"/nofullscreen", "/width=480", "/height=640"}, 480, 640},
               {{"/nofullscreen", "/width", "480", "/height:640"}, 480, 640},
               // Without /nofullscreen the size is the screen's.
               {{"/width=480", "/height=640"}, 240, 320}};
  for (const auto& c : cases) {
    PlayerHome home;
    const fs::path script = home.root() / "replay.txt";
    std::ofstream(script) << "1500 end\n";
    const int status = runProgram(
        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "SUNNYBEADS_REPLAY=" + script.string(),
         "SUNNYBEADS_DUMP=" + home.dumpOf(0).string(), "XDG_RUNTIME_DIR=" + home.root().string(),
         "XDG_DATA_HOME=" + (home.root() / "data").string(),
         "XDG_CONFIG_HOME=" + (home.root() / "config").string()},
        c.arguments);
    ASSERT_EQ(status, 0) << c.arguments[1];
    const Frame frame(home.lastFrame(0));
    ASSERT_TRUE(frame.valid()) << c.arguments[1];
    EXPECT_EQ(frame.width(), c.width) << c.arguments[1];
    EXPECT_EQ(frame.height(), c.height) << c.arguments[1];
  }
}

// "/langid" after the first run's Enter: one big-endian 32-bit index, English 0, Deutsch 1.
const std::string kEnglish(4, '\0');
const std::string kGerman = std::string(3, '\0') + '\1';

constexpr const char* kEnterOnTheLanguageQuestion =
    "4000 key down 0x0d  # the language question: the focused language\n"
    "4100 key up 0x0d\n"
    "5000 end\n";

TEST(FirstRun, TheLanguageQuestionStartsOnTheDesktopsLanguage) {
  const struct {
    std::vector<std::string> desktop;
    const std::string& chosen;
  } cases[] = {
      {{"LANG=de_DE.UTF-8"}, kGerman},
      {{"LANG=C"}, kEnglish},
      {{"LANG=fr_FR.UTF-8"}, kEnglish},  // a language the game does not have
      {{"LANGUAGE=de:en", "LANG=en_GB.UTF-8"}, kGerman},
      {{"LC_MESSAGES=de_AT.UTF-8", "LANG=fr_FR.UTF-8"}, kGerman},
  };
  for (const auto& c : cases) {
    PlayerHome home;
    ASSERT_EQ(home.run(0, kEnterOnTheLanguageQuestion, c.desktop), 0) << c.desktop.front();
    EXPECT_EQ(home.dataFile("langid"), c.chosen) << c.desktop.front();
  }
}

TEST(FirstRun, TheQuestionStaysUntilALanguageIsChosen) {
  PlayerHome home;
  ASSERT_EQ(home.run(0, "5000 end\n", {"LANG=de_DE.UTF-8"}), 0);
  EXPECT_FALSE(home.dataFile("langid"));
}

}  // namespace
