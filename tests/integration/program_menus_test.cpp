// The menus of the whole program, run as a separate process on input replays with the real
// game.dat: the first run's language choice (also by a tap shorter than a step) and sound
// question, settings and language kept across a restart, a more-games link handed to the opener
// (which ends the program) and a link of another scheme refused. Each run is checked by what it
// wrote (the "/langid" file, the "cfg" record, the opener's file) and by probes of its dumped
// frames.
//
// Replay times are virtual milliseconds. The start-up (logo, splash) takes about 3600 of them
// before the first GUI screen reads input; after that the GUI steps every 42 ms. Presses are held
// 100 ms, and actions are at least 500 ms apart so a tapped entry's pulse has run out (it fires
// at its end) before the next one comes. Taps are device pixels of the 240x320 screen.
//
// Frame probes: found by dumping the runs below and reading the PNGs' pixels; each names the
// screen part it tells apart. Text is "ink" where a pixel is dark; the menu backdrop, buttons and
// slider tracks are all light.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "integration/support/ProgramRun.h"

namespace {

using namespace program_run;

// ---------------------------------------------------------------------------------------------
// Replays

// A fresh home: the language choice shows "English" and "Deutsch" as two buttons.
constexpr const char* kChooseGerman =
    "# tap \"Deutsch\", the second language button: German is loaded, the sound question follows\n"
    "4500 stylus down 120 172\n"
    "4600 stylus up 120 172\n";
constexpr const char* kChooseEnglish =
    "# tap \"English\", the first language button\n"
    "4500 stylus down 120 142\n"
    "4600 stylus up 120 142\n";
constexpr const char* kSoundNo =
    "# the sound question: soft key 2 (\"Nein\" / \"No\"), then the main menu\n"
    "5500 key down 0x71\n"
    "5600 key up 0x71\n";
constexpr const char* kSoundYes =
    "# the sound question: soft key 1 (\"Ja\" / \"Yes\"): sound on, the volume sliders enabled\n"
    "5500 key down 0x70\n"
    "5600 key up 0x70\n";

constexpr const char* kFirstRunGerman =
    "# a first run: German, no sound, then the main menu until the window closes\n"
    "{german}{no}"
    "7000 end\n";

constexpr const char* kRaiseSoundVolume =
    "# a first run that raises the sound volume and closes the settings screen\n"
    "{german}{yes}"
    "# tap \"Einstellungen\", the fourth main-menu entry: the settings screen, \"Steuerung\"\n"
    "# focused; showing it sets the sliders from the volumes, snapped to their step of 8, so the\n"
    "# volumes become 32 (sound) and 16 (music)\n"
    "6500 stylus down 120 165\n"
    "6600 stylus up 120 165\n"
    "# down twice: \"Ton: an\", then the \"Lautstaerke Effekte\" slider\n"
    "7500 key down 0x28\n"
    "7600 key up 0x28\n"
    "8100 key down 0x28\n"
    "8200 key up 0x28\n"
    "# right twice: two steps up, 32 -> 48\n"
    "8700 key down 0x27\n"
    "8800 key up 0x27\n"
    "9300 key down 0x27\n"
    "9400 key up 0x27\n"
    "# soft key 2 (\"Zurueck\"): the screen closes and the settings go to the \"cfg\" record\n"
    "9900 key down 0x71\n"
    "10000 key up 0x71\n"
    "11000 end\n";

constexpr const char* kSecondRunSettings =
    "# the second run: the language is known, so the sound question is the first screen;\n"
    "# soft key 1 (\"Ja\") answers it (on the language choice it would pick English instead)\n"
    "4500 key down 0x70\n"
    "4600 key up 0x70\n"
    "# tap \"Einstellungen\": the settings screen stays until the window closes\n"
    "5500 stylus down 120 165\n"
    "5600 stylus up 120 165\n"
    "7000 end\n";

constexpr const char* kToMoreGames =
    "# tap \"More games\", the seventh main-menu entry: three entries with their links\n"
    "6500 stylus down 120 243\n"
    "6600 stylus up 120 243\n";
constexpr const char* kTapSecondLink =
    "# tap the second entry (rows of 46 pixels from y 20): it pulses, then its link opens\n"
    "7500 stylus down 120 90\n"
    "7600 stylus up 120 90\n";
constexpr const char* kLaterLanguageChange =
    "# had the program stayed: soft key 2 (\"Back\") to the main menu, up four entries from\n"
    "# \"More games\" to the language entry, right: German, stored in \"/langid\"\n"
    "8500 key down 0x71\n"
    "8600 key up 0x71\n"
    "9000 key down 0x26\n"
    "9100 key up 0x26\n"
    "9500 key down 0x26\n"
    "9600 key up 0x26\n"
    "10000 key down 0x26\n"
    "10100 key up 0x26\n"
    "10500 key down 0x26\n"
    "10600 key up 0x26\n"
    "11000 key down 0x27\n"
    "11100 key up 0x27\n"
    "12500 end\n";

constexpr const char* kRefusedLink =
    "# the first entry, whose link the table of this program folder gives a file: scheme; it\n"
    "# pulses, the link is refused and a message box says so\n"
    "7500 stylus down 120 42\n"
    "7600 stylus up 120 42\n"
    "# soft key 1 (\"OK\") closes the box: the more-games screen again\n"
    "9000 key down 0x70\n"
    "9100 key up 0x70\n"
    "# the same entry again: refused again, the box stays until the window closes\n"
    "10000 stylus down 120 42\n"
    "10100 stylus up 120 42\n"
    "12000 end\n";

// The replay text with the placeholders {german}, {english}, {yes} and {no} filled in.
std::string replay(std::string text) {
  const std::pair<const char*, const char*> parts[] = {{"{german}", kChooseGerman},
                                                       {"{english}", kChooseEnglish},
                                                       {"{yes}", kSoundYes},
                                                       {"{no}", kSoundNo}};
  for (const auto& [name, part] : parts) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
      text.replace(at, std::string(name).size(), part);
    }
  }
  return text;
}

// ---------------------------------------------------------------------------------------------
// Records

constexpr char kLanguageFile[] = "langid";

// "/langid": one big-endian 32-bit index into the language list (English 0, Deutsch 1).
std::string languageRecord(uint8_t index) {
  return std::string("\0\0\0", 3) + static_cast<char>(index);
}

// The settings record: sound volume, music volume, highest level reached.
std::string settingsRecord(uint8_t sound, uint8_t music, uint8_t level) {
  return {static_cast<char>(sound), static_cast<char>(music), static_cast<char>(level)};
}

// A string table of the game data: records of a 16-bit big-endian length and that many bytes
// of modified UTF-8, each "KEY=value". The bytes are kept as they are, so a table rewritten
// here differs from the original only in the record replaced.
std::vector<std::string> stringRecords(const std::string& bytes) {
  std::vector<std::string> records;
  size_t at = 0;
  while (at + 2 <= bytes.size()) {
    const size_t length =
        static_cast<uint8_t>(bytes[at]) << 8 | static_cast<uint8_t>(bytes[at + 1]);
    if (at + 2 + length > bytes.size()) break;
    records.push_back(bytes.substr(at + 2, length));
    at += 2 + length;
  }
  return records;
}

std::string tableBytes(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& record : records) {
    bytes += static_cast<char>(record.size() >> 8);
    bytes += static_cast<char>(record.size() & 0xFF);
    bytes += record;
  }
  return bytes;
}

std::optional<std::string> valueIn(const std::vector<std::string>& records,
                                   const std::string& key) {
  for (const std::string& record : records) {
    if (record.starts_with(key + "=")) return record.substr(key.size() + 1);
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Frames

std::vector<fs::path> framesIn(const fs::path& dump) {
  std::vector<fs::path> names;
  if (!fs::is_directory(dump)) return names;
  for (const auto& entry : fs::directory_iterator(dump)) names.push_back(entry.path());
  std::sort(names.begin(), names.end());
  return names;
}

uint32_t red(uint32_t rgb) {
  return rgb >> 16 & 0xFF;
}
uint32_t green(uint32_t rgb) {
  return rgb >> 8 & 0xFF;
}
uint32_t blue(uint32_t rgb) {
  return rgb & 0xFF;
}

bool isInk(uint32_t rgb) {
  return red(rgb) + green(rgb) + blue(rgb) < 300;
}

struct Region {
  int32_t left, top, right, bottom;  // right and bottom excluded
};

int32_t inkIn(const Frame& frame, Region r) {
  int32_t count = 0;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    for (int32_t x = r.left; x < r.right; ++x) count += isInk(frame.rgb(x, y)) ? 1 : 0;
  }
  return count;
}

// The first and the last column holding ink in the rows of the region, or nullopt.
std::optional<std::pair<int32_t, int32_t>> inkColumns(const Frame& frame, Region r) {
  std::optional<std::pair<int32_t, int32_t>> span;
  for (int32_t x = r.left; x < r.right; ++x) {
    if (inkIn(frame, {x, r.top, x + 1, r.bottom}) == 0) continue;
    if (!span) span = {x, x};
    span->second = x;
  }
  return span;
}

// The soft keys are framed buttons at the bottom corners; their top edge at y 300 has this
// brown. The logo and the splash have none; every GUI screen has the left one.
constexpr uint32_t kSoftKeyEdge = 0xC67929;
bool hasLeftSoftKey(const Frame& f) {
  return f.rgb(40, 300) == kSoftKeyEdge;
}
bool hasRightSoftKey(const Frame& f) {
  return f.rgb(200, 300) == kSoftKeyEdge;
}

// The language choice: only the left soft key, and the "Deutsch" label of the second button
// (rows 168-175, x 95-143); the message boxes have their line higher up, in rows 155-164.
bool isLanguageChoice(const Frame& f) {
  return hasLeftSoftKey(f) && !hasRightSoftKey(f) && inkIn(f, {90, 166, 150, 178}) > 0;
}

// The main menu in German: both soft keys; "Einstellungen" (its fourth entry, rows 162-171)
// starts at x 78, where the English "Settings" (from x 95) leaves the button blank; and the
// language entry's flag is the German one: at x 92 its stripes are black (y 134), red (y 139)
// and gold (y 143), where the English flag has a pink and red cross.
bool isGermanMainMenu(const Frame& f) {
  const uint32_t black = f.rgb(92, 134), redStripe = f.rgb(92, 139), gold = f.rgb(92, 143);
  const bool germanFlag = red(black) < 0x40 && green(black) < 0x40 && blue(black) < 0x40 &&
                          red(redStripe) > 0xC0 && green(redStripe) < 0x40 &&
                          blue(redStripe) < 0x40 && red(gold) > 0xE0 && green(gold) > 0xB0 &&
                          blue(gold) < 0x40;
  return hasLeftSoftKey(f) && hasRightSoftKey(f) && germanFlag && inkIn(f, {76, 162, 90, 172}) > 0;
}

// The settings screen in German: both soft keys, and the labels of the two sliders, which are
// wider than the English ones: "Lautstaerke Effekte" (rows 150-161) from x 63 where "Sound
// volume" starts at 76, "Lautstaerke Musik" (rows 180-191) from x 66 where "Music volume"
// starts at 77.
bool isGermanSettings(const Frame& f) {
  return hasLeftSoftKey(f) && hasRightSoftKey(f) && inkIn(f, {60, 150, 72, 162}) > 0 &&
         inkIn(f, {60, 180, 74, 192}) > 0;
}

// The sound-volume slider (rows 140-164) fills its track from x 38 in proportion to the value
// (0..64 over 164 pixels); row 152 is free of text at x 40, 150 and 170. Filled and bare track
// differ in colour, so comparing with the fill at its start reads the value: 150 is filled from
// 44 up, 170 from 52 up, so filled at 150 and bare at 170 means 48, the stored volume.
bool soundSliderShows48(const Frame& f) {
  const uint32_t fill = f.rgb(40, 152), bare = f.rgb(200, 152);
  return fill != bare && f.rgb(150, 152) == fill && f.rgb(170, 152) == bare;
}

// The "LINK_FAILED" message box: only the left soft key ("OK"), no language buttons, and one
// line of text in rows 155-164 spanning x 44-194, the width of "The link could not be opened."
// in the game font.
bool isLinkFailedBox(const Frame& f) {
  if (!hasLeftSoftKey(f) || hasRightSoftKey(f) || isLanguageChoice(f)) return false;
  if (inkIn(f, {0, 60, 240, 150}) != 0 || inkIn(f, {0, 170, 240, 290}) != 0) return false;
  const auto span = inkColumns(f, {0, 150, 240, 170});
  return span && std::abs(span->first - 44) <= 2 && std::abs(span->second - 194) <= 2;
}

// Whether the dumped frame decodes and the probe finds its screen in it.
bool frameShows(const fs::path& png, bool (*probe)(const Frame&)) {
  const Frame frame(png);
  return frame.valid() && probe(frame);
}

// The first frame with a GUI screen (the logo and the splash come before).
std::optional<Frame> firstGuiFrame(const fs::path& dump) {
  for (const fs::path& name : framesIn(dump)) {
    Frame frame(name);
    if (frame.valid() && hasLeftSoftKey(frame)) return frame;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// A program folder of its own: a copy of the built program beside a game.dat packed from the
// build's staging folder with one string record replaced.

class ProgramFolder {
 public:
  const fs::path& program() const { return program_; }

  // Packs the staging folder as the build does, with `key` of the table `table` set to `value`.
  ::testing::AssertionResult build(const std::string& table, const std::string& key,
                                   const std::string& value) {
    const fs::path staging = stagingCopy(folder_.path());
    std::vector<std::string> records = stringRecords(readAll(staging / table));
    bool replaced = false;
    for (std::string& record : records) {
      if (!record.starts_with(key + "=")) continue;
      record = key + "=" + value;
      replaced = true;
    }
    if (!replaced) return ::testing::AssertionFailure() << key << " is not in " << table;
    std::ofstream(staging / table, std::ios::binary | std::ios::trunc) << tableBytes(records);
    const int packed = packProgramFolder(folder_.path());
    if (packed != 0) return ::testing::AssertionFailure() << "7zz ended with " << packed;
    return ::testing::AssertionSuccess();
  }

 private:
  TempFolder folder_;
  fs::path program_ = folder_.path() / "sunnybeads";
};

// ---------------------------------------------------------------------------------------------

TEST(ProgramMenus, AFirstRunStoresTheChosenLanguageAndShowsTheMainMenuInIt) {
  PlayerHome home;
  ASSERT_EQ(home.run(1, replay(kFirstRunGerman)), 0);

  EXPECT_EQ(home.dataFile(kLanguageFile), languageRecord(1));
  const std::optional<Frame> first = firstGuiFrame(home.dumpOf(1));
  ASSERT_TRUE(first);
  EXPECT_TRUE(isLanguageChoice(*first)) << "a fresh home starts with the language choice";
  const Frame last(home.lastFrame(1));
  ASSERT_TRUE(last.valid());
  EXPECT_TRUE(isGermanMainMenu(last)) << home.lastFrame(1);
  // Nothing but the language was chosen: no settings are stored and no link was opened.
  EXPECT_FALSE(home.record("cfg"));
  EXPECT_FALSE(fs::exists(home.openedLinks()));
}

TEST(ProgramMenus, ATapShorterThanAStepChoosesTheEntryAtEveryPhaseOfTheStep) {
  // A tap on "Deutsch" held 0 or 5 ms, pressed at each millisecond of one 42 ms step: wherever
  // the step boundaries fall, the step after the press sees it and German is chosen.
  constexpr int64_t kStep = 42;
  constexpr int64_t kFirstPress = 4500;
  constexpr int kAtOnce = 8;  // runs side by side
  struct Run {
    int64_t offset;
    int64_t hold;
    std::unique_ptr<PlayerHome> home;
    pid_t pid = -1;
  };
  std::vector<Run> runs;
  for (int64_t hold : {0, 5}) {
    for (int64_t offset = 0; offset < kStep; ++offset) {
      runs.push_back({offset, hold, std::make_unique<PlayerHome>()});
    }
  }
  for (size_t first = 0; first < runs.size(); first += kAtOnce) {
    const size_t last = std::min(runs.size(), first + kAtOnce);
    for (size_t i = first; i < last; ++i) {
      const int64_t press = kFirstPress + runs[i].offset;
      runs[i].pid = runs[i].home->start(1, std::to_string(press) + " stylus down 120 171\n" +
                                               std::to_string(press + runs[i].hold) +
                                               " stylus up 120 171\n5500 end\n");
    }
    for (size_t i = first; i < last; ++i) {
      const Run& run = runs[i];
      SCOPED_TRACE("pressed " + std::to_string(run.offset) + " ms into the step, held " +
                   std::to_string(run.hold) + " ms");
      EXPECT_EQ(exitStatusOf(run.pid), 0);
      EXPECT_EQ(run.home->dataFile(kLanguageFile), languageRecord(1));
    }
  }
}

TEST(ProgramMenus, SettingsAndLanguageSurviveARestart) {
  PlayerHome home;
  ASSERT_EQ(home.run(1, replay(kRaiseSoundVolume)), 0);
  const std::optional<std::string> stored = home.record("cfg");
  EXPECT_EQ(stored, settingsRecord(48, 16, 0));
  EXPECT_EQ(home.dataFile(kLanguageFile), languageRecord(1));

  ASSERT_EQ(home.run(2, kSecondRunSettings), 0);
  for (const fs::path& name : framesIn(home.dumpOf(2))) {
    EXPECT_FALSE(frameShows(name, isLanguageChoice))
        << "the second run asks for no language: " << name;
  }
  const std::optional<Frame> first = firstGuiFrame(home.dumpOf(2));
  ASSERT_TRUE(first);
  EXPECT_TRUE(hasRightSoftKey(*first)) << "the sound question comes first";
  const Frame last(home.lastFrame(2));
  ASSERT_TRUE(last.valid());
  EXPECT_TRUE(isGermanSettings(last)) << home.lastFrame(2);
  EXPECT_TRUE(soundSliderShows48(last)) << home.lastFrame(2);
  // Showing the stored volumes hands them back unchanged; nothing else rewrote them.
  EXPECT_EQ(home.record("cfg"), stored);
  EXPECT_EQ(home.dataFile(kLanguageFile), languageRecord(1));
}

TEST(ProgramMenus, AMoreGamesLinkGoesToTheOpenerAndEndsTheProgram) {
  const std::optional<std::string> link =
      valueIn(stringRecords(readAll(kGameDataStaging / "res_en.dat")), "MORE_GAME_URL1");
  ASSERT_TRUE(link);
  const std::string prefix = replay("{english}{no}") + kToMoreGames;

  PlayerHome home;
  ASSERT_EQ(home.run(1, prefix + kTapSecondLink + kLaterLanguageChange), 0);
  EXPECT_EQ(readAll(home.openedLinks()), *link + "\n");
  // The program ended at the link: the language change later in the replay never happened.
  EXPECT_EQ(home.dataFile(kLanguageFile), languageRecord(0));

  // The same input without the link does change the language, so the check above can fail.
  PlayerHome control;
  ASSERT_EQ(control.run(1, prefix + kLaterLanguageChange), 0);
  EXPECT_FALSE(fs::exists(control.openedLinks()));
  EXPECT_EQ(control.dataFile(kLanguageFile), languageRecord(1));
}

TEST(ProgramMenus, ALinkOfAnotherSchemeIsRefusedAndTheProgramStays) {
  ProgramFolder folder;
  ASSERT_TRUE(folder.build("res_en.dat", "MORE_GAME_URL0", "file:///etc/passwd"));

  PlayerHome home;
  ASSERT_EQ(
      home.run(1, replay("{english}{no}") + kToMoreGames + kRefusedLink, {}, folder.program()), 0);
  EXPECT_FALSE(fs::exists(home.openedLinks()));
  // The box came at the first tap, went with "OK" and came again at the second.
  int32_t boxesShown = 0;
  bool showing = false;
  for (const fs::path& name : framesIn(home.dumpOf(1))) {
    const bool box = frameShows(name, isLinkFailedBox);
    if (box && !showing) ++boxesShown;
    showing = box;
  }
  EXPECT_EQ(boxesShown, 2);
  const Frame last(home.lastFrame(1));
  ASSERT_TRUE(last.valid());
  EXPECT_TRUE(isLinkFailedBox(last)) << home.lastFrame(1);
}

}  // namespace
