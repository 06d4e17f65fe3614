// The whole program at the edges of its process: a standard error that nobody reads, an
// exception that escapes the run, and the sanitizer build's leak check over a run whose
// third-party libraries leak.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "integration/support/ProgramRun.h"

extern char** environ;

namespace {

using namespace program_run;

// The first run's language choice (English), which saves the language file, then a while on
// the sound question.
constexpr const char* kChooseEnglish = "4000 key down 0x0d\n4100 key up 0x0d\n8000 end\n";
// English, sound on, then the main menu's first entry starts a level.
constexpr const char* kStartALevel =
    "4000 key down 0x0d\n4100 key up 0x0d\n5000 key down 0x0d\n5100 key up 0x0d\n"
    "6000 key down 0x0d\n6100 key up 0x0d\n9000 end\n";

// A copy of the built program beside a game.dat packed as the build packs it, with one entry's
// bytes replaced.
::testing::AssertionResult makeProgramFolder(const fs::path& folder, const std::string& entry,
                                             const std::string& bytes) {
  const fs::path staging = stagingCopy(folder);
  if (!fs::exists(staging / entry)) return ::testing::AssertionFailure() << "no " << entry;
  std::ofstream(staging / entry, std::ios::binary | std::ios::trunc) << bytes;
  const int packed = packProgramFolder(folder);
  if (packed != 0) return ::testing::AssertionFailure() << "7zz ended with " << packed;
  return ::testing::AssertionSuccess();
}

TEST(ProgramProcess, AStandardErrorNobodyReadsDoesNotEndTheProgram) {
  // The language file cannot be saved where a file stands in place of the data folder: the
  // program says so on standard error.
  PlayerHome home;
  const fs::path notAFolder = home.root() / "not-a-folder";
  std::ofstream(notAFolder) << "a file";
  const std::vector<std::string> failingSaves = {"XDG_DATA_HOME=" + notAFolder.string()};
  ASSERT_EQ(home.run(0, kChooseEnglish, failingSaves), 0);
  ASSERT_FALSE(linesHolding(home.errorsOf(0), "could not save").empty()) << home.errorsOf(0);

  // The same run with standard error a pipe whose reading end is closed once the program has
  // opened it (the program is running when start answers).
  const fs::path pipe = home.root() / "stderr1.txt";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const pid_t program = home.start(1, kChooseEnglish, failingSaves);
  close(reader);
  ASSERT_GT(program, 0);
  EXPECT_EQ(exitStatusOf(program), 0) << "the first line to standard error ended the program";
}

TEST(ProgramProcess, AnExceptionEscapingTheRunIsReportedAndFailsTheProgram) {
  // The first level's file does not read: starting the level raises from the application's
  // step, past every handler to the host's.
  TempFolder folder;
  ASSERT_TRUE(makeProgramFolder(folder.path(), "0.bin", "xx"));
  PlayerHome home;
  // The run that did not end in order leaves its objects as they were: no leak check.
  const int status =
      home.run(0, kStartALevel, {"ASAN_OPTIONS=detect_leaks=0"}, folder.path() / "sunnybeads");
  EXPECT_EQ(status, 1);
  const std::string errors = home.errorsOf(0);
  EXPECT_NE(errors.find("Run - unhadled exception 0x6000002!"), std::string::npos) << errors;
  const std::vector<std::string> lines = linesHolding(errors, "sunnybeads: ");
  ASSERT_EQ(lines.size(), 1u) << errors;
  EXPECT_EQ(lines[0], "sunnybeads: the run failed: EOFException") << errors;
}

TEST(ProgramProcess, AVeryLongConfigurationFolderNameStillEndsCleanly) {
  // fontconfig leaks inside itself over such a name; the sanitizer build's leak check leaves
  // out leaks inside third-party libraries, so only the program's own would fail the run.
  PlayerHome home;
  const std::string longName = "/" + std::string(6000, 'c');
  EXPECT_EQ(home.run(0, "5000 end\n", {"XDG_CONFIG_HOME=" + longName}), 0) << home.errorsOf(0);
}

}  // namespace
