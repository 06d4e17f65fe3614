// The tools as the build runs them: a small set of good sources compiles, packs and passes the
// archive check; every malformed source is refused with its file and line and a failing exit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The keys here must agree with the language files in goodSources, and `levels 3` with the three
// levels in kLevels. `ACTIONS plain list=2` accepts `Up;Down`, while the ListOfWrongLength case
// feeds it `a;b;c`. The image and the sound are listed although no source provides them, which is
// what the tests on pending and required media depend on.
const char* const kManifest =
    R"(resolution 240x320 cell=24 border=4 title=24 icon=12 digit=8 rule-icon=16 bar=12 bar-end=6 bar-edge=4 text-line=16 menu-button=20
levels 3
language-list lang.dat LANG ID
languages en de
engine-objects %LOGO%:img
key TITLE
key HELP_STR
key ACTIONS plain list=2
key LEVEL_NUM objects=%LEVEL_NUM%:text
key URL url
image img/back
sound snd/move
)";

const char* const kLevels = R"(level One
rule lines
line 4
goal points
points 12
colours 3
pieces 2
decoration 5000
size 7 7
board
#.....#
.......
.......
.......
.......
.......
#.....#

level Two
rule blocks
goal time
time 60000 4000
colours 3
pieces 2
decoration 5000
size 7 7
board
.......
.......
.......
.......
.......
.......
.......

level Three
rule lines
line 4
goal none
colours 3
pieces 2
decoration 5000
size 7 7
board
.......
.......
.......
.......
.......
.......
.......
)";

// The good sources, by file name inside the fixture folder.
std::map<std::string, std::string> goodSources() {
  // The two languages reach HELP_STR by different routes: English holds it as a multi-line value,
  // German includes `help_de.dat`, whose source is `include/help_de.txt`. A good build therefore
  // exercises both. Error lines for cases built with englishWith depend on en.txt having exactly
  // ten lines.
  return {
      {"manifest.txt", kManifest},
      {"levels.txt", kLevels},
      {"lang.txt", "LANG=English;Deutsch\nID=en;de\n"},
      {"en.txt",
       "# English\nTITLE=Hello <img src=%LOGO%>\nHELP_STR<<<\nFirst line\n\nThird line\n>>>\n"
       "ACTIONS=Up;Down\nLEVEL_NUM=Level <token token=%LEVEL_NUM%>\nURL=https://www.debian.org/\n"},
      {"de.txt",
       "TITLE=Hallo\nHELP_STR=#INCLUDE help_de.dat\nACTIONS=Hoch;Runter\n"
       "LEVEL_NUM=Level <token token=%LEVEL_NUM%>\nURL=https://www.debian.org/\n"},
      {"include/help_de.txt", "Erste Zeile\n<font face=default>Zweite Zeile\n"},
      {"240x320.txt", "# folders\nPATH=240x320;common\n"},
  };
}

struct CommandResult {
  int status;
  std::string output;
};

// Runs the command through the shell and returns its exit status with stdout and stderr merged, so
// that tests can search error messages in `output`.
CommandResult runCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  CommandResult run{-1, {}};
  // A pipe that could not be opened keeps status -1, which no test takes for success.
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t got = 0;
  // Reading goes on to the end of the output before the pipe is closed; a command that fills the
  // pipe would otherwise block or be cut off while still writing.
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    run.output.append(buffer.data(), got);
  // The status is only available from pclose, so the pointer gives up ownership first; otherwise
  // its deleter would close the same stream a second time.
  const int raw = pclose(pipe.release());
  // The raw value is a wait status, not an exit code: a tool that exits with 3 yields 3 here, and
  // one killed by a signal yields -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

class PipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the string must be writable, and it holds
    // the real folder name only after the call.
    std::string pattern = (fs::temp_directory_path() / "sb_tools_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    write(goodSources());
  }
  void TearDown() override { fs::remove_all(root_); }

  // Names are relative to the fixture folder and may contain subfolders, which are created as
  // needed. An existing file is replaced whole, which is how a bad source takes the place of a
  // good one. Binary mode keeps the bytes exactly as given, malformed UTF-8 included.
  void write(const std::map<std::string, std::string>& files) {
    for (const auto& [name, text] : files) {
      fs::create_directories((root_ / name).parent_path());
      std::ofstream(root_ / name, std::ios::binary) << text;
    }
  }

  std::string path(const std::string& name) const { return (root_ / name).string(); }

  // Every command shares the manifest and the output folder; the branches add the inputs that
  // differ. `levels` and `resolutions` take one source file, whereas `strings` takes the language
  // list plus the folders of the tables and the includes.
  std::string toolCommand(const std::string& command) const {
    std::string line = std::string(SB_ASSETS_TOOL) + " " + command + " --manifest " +
                       path("manifest.txt") + " --out " + path("out");
    if (command == "levels") line += " " + path("levels.txt");
    if (command == "strings") {
      line += " --languages " + path("lang.txt") + " --tables " + root_.string() + " --includes " +
              path("include");
    }
    if (command == "resolutions") line += " " + path("240x320.txt");
    return line;
  }

  CommandResult tool(const std::string& command) const { return runCommand(toolCommand(command)); }

  // Compiles everything and packs it as the build does.
  CommandResult buildArchive() {
    // The first tool that fails ends the build, and its own result is returned, so the caller's
    // assertion prints that tool's message rather than a later packing error.
    for (const char* command : {"levels", "strings", "resolutions"}) {
      const CommandResult run = tool(command);
      if (run.status != 0) return run;
    }
    // Packing from inside `out` stores entry names relative to it, such as `0.bin` rather than
    // `out/0.bin`. The archive is written beside that folder, so it does not become part of its
    // own input.
    return runCommand("cd " + path("out") + " && " + SB_SEVENZIP +
                      " a -t7z -m0=LZMA -ms=off -bso0 -bsp0 " + path("game.dat") + " .");
  }

  // The options are pasted into the command line as they are, before the archive path; the empty
  // default only leaves an extra blank.
  CommandResult check(const std::string& options = "") const {
    return runCommand(std::string(SB_CHECK_TOOL) + " --manifest " + path("manifest.txt") +
                      " --sevenzip " + SB_SEVENZIP + " " + options + " " + path("game.dat"));
  }

  fs::path root_;
};

TEST_F(PipelineTest, GoodSourcesBuildAnArchiveThatPassesTheCheck) {
  const CommandResult build = buildArchive();
  ASSERT_EQ(build.status, 0) << build.output;
  // Level files are numbered from zero, so three levels give `0.bin` to `2.bin`. `help_de.dat` is
  // expected as an entry of its own because the German table includes it.
  for (const char* entry : {"0.bin", "1.bin", "2.bin", "lang.dat", "res_en.dat", "res_de.dat",
                            "help_de.dat", "240x320.dat"}) {
    EXPECT_TRUE(fs::exists(path("out/") + entry)) << entry;
  }
  const CommandResult result = check();
  EXPECT_EQ(result.status, 0) << result.output;
  // Missing media are reported but leave the exit status at 0; the next test runs the same archive
  // with `--require-media` and expects failure.
  EXPECT_NE(result.output.find("pending: image img/back (240x320)"), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find("pending: sound snd/move"), std::string::npos) << result.output;
}

TEST_F(PipelineTest, CheckRequiresMediaOnlyWhenAskedTo) {
  ASSERT_EQ(buildArchive().status, 0);
  EXPECT_NE(check("--require-media").status, 0);
}

TEST_F(PipelineTest, CheckFindsMisplacedAndUnlistedEntries) {
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"img/back.png", "lies under its bare name"},           // shadows every resolution's picture
      {"240x320/snd/move.wav", "not reached by any lookup"},  // sizes are asked at the root only
      {"240x320/img/unlisted.png", "not reached by any lookup"},
  };
  for (const Case& c : cases) {
    // Both the folder and the archive must go before each case: a stray file from the previous
    // case would be packed again, and 7-Zip's `a` command updates an existing archive instead of
    // starting afresh.
    fs::remove_all(path("out"));
    fs::remove(path("game.dat"));
    ASSERT_EQ(tool("levels").status, 0);
    ASSERT_EQ(tool("strings").status, 0);
    ASSERT_EQ(tool("resolutions").status, 0);
    // The stray file has to be added between compiling and packing, which is why the steps are
    // spelled out here instead of calling buildArchive. Its content is just `x`; the expected
    // messages concern only where it lies.
    write({{std::string("out/") + c.file, "x"}});
    ASSERT_EQ(runCommand("cd " + path("out") + " && " + SB_SEVENZIP +
                         " a -t7z -m0=LZMA -ms=off -bso0 -bsp0 " + path("game.dat") + " .")
                  .status,
              0);
    const CommandResult result = check();
    EXPECT_NE(result.status, 0) << c.file;
    // A non-zero status alone could come from some other failure, so the message has to match too.
    EXPECT_NE(result.output.find(c.message), std::string::npos) << c.file << "\n" << result.output;
  }
}

TEST_F(PipelineTest, CheckRefusesASolidArchive) {
  ASSERT_EQ(tool("levels").status, 0);
  ASSERT_EQ(tool("strings").status, 0);
  ASSERT_EQ(tool("resolutions").status, 0);
  // The command differs from the one in buildArchive only in `-ms=on`, so solid packing is the one
  // thing the check can object to.
  ASSERT_EQ(runCommand("cd " + path("out") + " && " + SB_SEVENZIP +
                       " a -t7z -m0=LZMA -ms=on -bso0 -bsp0 " + path("game.dat") + " .")
                .status,
            0);
  const CommandResult result = check();
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.output.find("solid"), std::string::npos) << result.output;
}

// A malformed source: the tool run, the file replaced, and the line the error must name.
struct BadSource {
  const char* name;
  const char* command;
  const char* file;
  // Owned text rather than a pointer, since several cases are assembled at run time, such as the
  // one with 70000 letters.
  std::string text;
  int line;
};

// GoogleTest finds this overload through the namespace of BadSource and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const BadSource& bad, std::ostream* out) {
  *out << bad.name;
}

std::string levelsWith(const std::string& from, const std::string& to) {
  std::string levels = goodSources()["levels.txt"];
  const size_t at = levels.find(from);
  return levels.replace(at, from.size(), to);
}

std::string manyLevels(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text +=
        "level L\nrule lines\nline 4\ngoal points\npoints 12\ncolours 3\npieces 2\n"
        "decoration 5000\nsize 7 7\nboard\n.......\n.......\n.......\n.......\n.......\n"
        ".......\n.......\n";
  }
  return text;
}

std::string englishWith(const std::string& extra) {
  return goodSources()["en.txt"] + extra;
}

// Lines count from 1 in the replaced file, comments and blanks included. Some errors belong to a
// place other than the obvious one: a missing key is expected at the table's last line, an
// unclosed value where it opens, and a misplaced `goal none` at its level's first line. In
// NonAsciiPath the literal is split before `e`, because a hex escape would otherwise swallow that
// letter as another digit.
std::vector<BadSource> badSources() {
  return {
      {"RowOfWrongLength", "levels", "levels.txt",
       levelsWith("#.....#\n.......", "#.....#\n......"), 12},
      {"PointsBeyond16Bits", "levels", "levels.txt", levelsWith("points 12", "points 40000"), 5},
      {"DecorationOverflowsAt42", "levels", "levels.txt",
       levelsWith("decoration 5000", "decoration 60000000"), 8},
      {"SizeBelowOne", "levels", "levels.txt", levelsWith("size 7 7", "size 0 7"), 9},
      {"ColoursBelowOne", "levels", "levels.txt", levelsWith("colours 3", "colours 0"), 6},
      {"PiecesBelowOne", "levels", "levels.txt", levelsWith("pieces 2", "pieces 0"), 7},
      {"TooManyLevels", "levels", "levels.txt", manyLevels(129), 128 * 17 + 1},
      {"UnknownDirective", "levels", "levels.txt", levelsWith("colours 3", "colors 3"), 6},
      {"GoalNoneBeforeTheEnd", "levels", "levels.txt",
       "level A\nrule lines\nline 4\ngoal none\ncolours 3\npieces 2\ndecoration 5000\nsize 7 "
       "7\nboard\n.......\n.......\n.......\n.......\n.......\n.......\n.......\n" +
           manyLevels(1),
       1},
      {"KeyTwiceInOneFile", "strings", "en.txt", englishWith("TITLE=Again\n"), 11},
      {"KeyMissingInOneLanguage", "strings", "de.txt",
       "TITLE=Hallo\nHELP_STR=x\nACTIONS=a;b\nURL=https://www.debian.org/\n", 4},
      {"ListsOfDifferentLengths", "strings", "lang.txt", "LANG=English;Deutsch\nID=en;de;fr\n", 2},
      {"RecordBeyond65535Bytes", "strings", "en.txt",
       "TITLE=" + std::string(70000, 'a') +
           "\nHELP_STR=x\nACTIONS=a;b\nLEVEL_NUM=x\nURL=https://www.debian.org/\n",
       1},
      {"IncludeOfUpperCaseName", "strings", "de.txt",
       "TITLE=Hallo\nHELP_STR=#INCLUDE "
       "Help_de.dat\nACTIONS=a;b\nLEVEL_NUM=x\nURL=https://www.debian.org/\n",
       2},
      {"IncludeOfMissingFile", "strings", "de.txt",
       "TITLE=Hallo\nHELP_STR=#include "
       "nothing.dat\nACTIONS=a;b\nLEVEL_NUM=x\nURL=https://www.debian.org/\n",
       2},
      {"IncludeOfNonRecordFile", "strings", "de.txt",
       "TITLE=Hallo\nHELP_STR=#INCLUDE "
       "notes.txt\nACTIONS=a;b\nLEVEL_NUM=x\nURL=https://www.debian.org/\n",
       2},
      {"BadMarkupInIncludedFile", "strings", "include/help_de.txt", "fine\n<font face=%NOWHERE%>\n",
       2},
      {"TagWithoutEnd", "strings", "en.txt",
       "TITLE=Hello <font "
       "face=default\nHELP_STR=x\nACTIONS=a;b\nLEVEL_NUM=x\nURL=https://www.debian.org/\n",
       1},
      {"ObjectNameAsPlainWord", "strings", "en.txt",
       "TITLE=Level "
       "%LEVEL_NUM%\nHELP_STR=x\nACTIONS=a;b\nLEVEL_NUM=x\nURL=https://www.debian.org/\n",
       1},
      {"ObjectOfAnotherScreen", "strings", "en.txt",
       "TITLE=<token "
       "token=%LEVEL_NUM%>\nHELP_STR=x\nACTIONS=a;b\nLEVEL_NUM=x\nURL=https://www.debian.org/\n",
       1},
      {"PunctuationAfterAFontSwitch", "strings", "en.txt",
       "TITLE=Choose <font face=default>New<font face=default>, then\nHELP_STR=x\nACTIONS=a;b\n"
       "LEVEL_NUM=x\nURL=https://www.debian.org/\n",
       1},
      {"PunctuationAfterABlank", "strings", "en.txt",
       "TITLE=x\nHELP_STR<<<\nline one\nline two ?\n>>>\nACTIONS=a;b\nLEVEL_NUM=x\n"
       "URL=https://www.debian.org/\n",
       4},
      {"MultiLineMarkupError", "strings", "en.txt",
       "TITLE=x\nHELP_STR<<<\nline one\nline "
       "<b>two\n>>>\nACTIONS=a;b\nLEVEL_NUM=x\nURL=https://www.debian.org/\n",
       4},
      {"UnclosedMultiLineValue", "strings", "en.txt", "TITLE=x\nHELP_STR<<<\nline one\n", 2},
      {"LinkNotHttps", "strings", "en.txt",
       "TITLE=x\nHELP_STR=x\nACTIONS=a;b\nLEVEL_NUM=x\nURL=http://www.debian.org/\n", 5},
      {"ListOfWrongLength", "strings", "en.txt",
       "TITLE=x\nHELP_STR=x\nACTIONS=a;b;c\nLEVEL_NUM=x\nURL=https://www.debian.org/\n", 3},
      {"KeyNotInManifest", "strings", "en.txt", englishWith("EXTRA=x\n"), 11},
      {"MalformedUtf8", "strings", "en.txt", "TITLE=x\nHELP_STR=\xC3\x28\n", 2},
      {"NonAsciiPath", "resolutions", "240x320.txt",
       "# x\nPATH=gr\xC3\xB6\xC3\x9F"
       "e\n",
       2},
      {"EmptyPathFolder", "resolutions", "240x320.txt", "PATH=a;;b\n", 1},
      {"ResolutionKeyOtherThanPath", "resolutions", "240x320.txt", "PATH=a\nSIZE=1\n", 2},
  };
}

// The inherited SetUp lays out the complete good sources first, so the one file a case replaces is
// the only thing wrong.
class BadSourceTest : public PipelineTest, public ::testing::WithParamInterface<BadSource> {};

TEST_P(BadSourceTest, IsRefusedWithFileAndLine) {
  const BadSource& bad = GetParam();
  write({{bad.file, bad.text}});
  const CommandResult run = tool(bad.command);
  EXPECT_NE(run.status, 0) << run.output;
  // The expected prefix has the form `<full path>:<line>: error:`, so an error reported for
  // another file or line does not satisfy the test.
  const std::string where = path(bad.file) + ":" + std::to_string(bad.line) + ": error:";
  EXPECT_NE(run.output.find(where), std::string::npos) << "expected " << where << " in\n"
                                                       << run.output;
  // SetUp never creates `out`, so its absence shows that the tool wrote nothing, even when the
  // error lies in a later input such as de.txt.
  EXPECT_FALSE(fs::exists(path("out"))) << "nothing is written after an error";
}

// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tools, BadSourceTest, ::testing::ValuesIn(badSources()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
