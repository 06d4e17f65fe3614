#include "CustomControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CustomControlsLibrary.h"
#include "GameLib.h"
#include "ScreenCanvas.h"
#include "StringManager.h"
#include "displaykit/DisplayKit.h"
#include "gamelib/support/StandInFont.h"
#include "lumakit/support/ArchiveFixture.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/microedition/lcdui/DCanvas.h"
#include "win/microedition/lcdui/DDisplay.h"
#include "win/microedition/lcdui/DImage.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "win/microedition/rms/DRecordStore.h"
#include "wince/WinCE.h"

using namespace archive_test;
using namespace stand_in_font;
using namespace gamelib;
using namespace zan::lang;
using zan::microedition::lcdui::DCanvas;
using zan::microedition::lcdui::DCanvasPtr;
using zan::microedition::lcdui::DDisplay;
using zan::microedition::lcdui::DDisplayPtr;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;
using zan::microedition::midlet::DMIDlet;
using zan::microedition::midlet::DMIDletPtr;
using zan::microedition::rms::DRecordStore;
using zan::microedition::rms::DRecordStorePtr;

namespace {

using Library = CustomControlsLibrary;

using test_support::NamedApp;
using test_support::narrow;

// The stand-in font, also recording which font is made current.
int32_t currentFont = -1;

void recordCurrent(int32_t index) {
  currentFont = index;
}
// Checks the font of every text drawn in any test, then notes the text with its place and anchor.
// Tests index into the list, so the drawing order matters to them.
void recordDrawing(int32_t index, DGraphicsPtr, DStringPtr text, int32_t x, int32_t y,
                   int32_t anchor) {
  EXPECT_EQ(index, CustomControls::kFont);
  drawn.push_back({narrow(text), x, y, anchor});
}

// The position of a name is its action's row: Up is row 0, Fire row 4 and DownRight row 8, which
// kUp and kFire rely on.
constexpr const char* kNineNames = "Up;Down;Left;Right;Fire;UpLeft;UpRight;DownLeft;DownRight";
// The game's mask: the four directions, fire and the four corners.
constexpr int32_t kGameMask = 0x1FF;
constexpr int32_t kFire = 4;
constexpr int32_t kUp = 0;
// Milliseconds. Large enough for a test to set the clock back by 5000 and stay above zero.
constexpr int64_t kStart = 10000;

Bytes table(const std::string& names) {
  return "CTRL_ACTIONS=" + names + "\r\nCTRL_DEFAULT=Default keys\r\nOK=OK\r\nCANCEL=Cancel\r\n";
}

class CustomControlsTest : public ArchiveFixture {
 protected:
  void SetUp() override {
    ArchiveFixture::SetUp();
    savedFonts_ = Library::fonts;
    app_ = new NamedApp;
    DMIDlet::setHostApplication(app_);
    wince::useManualClock(kStart);
    useScreen(240, 320);
    Library::fonts = {&recordCurrent, &fixedHeight, &fixedWidth, &recordDrawing};
    // The input outlives a test, so a key or press left over would be seen by the first update of
    // the next one.
    Library::resetInput();
    drawn.clear();
    openArchive({{"nine.txt", table(kNineNames)},
                 {"three.txt", table("Up;Down;Left")},
                 {"twelve.txt", table(std::string(kNineNames) + ";Star;Pound;Pause")}});
    useTable("nine.txt");
  }
  void TearDown() override {
    GameLib::stringManager = nullptr;
    Library::fonts = savedFonts_;
    useScreen(0, 0);
    Library::resetInput();
    wince::useRealClock();
    // Both static slots are cleared before the fixture lets go of the application, so a later test
    // cannot find it through them.
    DMIDlet::setHostApplication(nullptr);
    DMIDlet::current = nullptr;
    app_ = nullptr;
    ArchiveFixture::TearDown();
  }

  // Call it before makeScreen when a test needs other names, because the layout is measured from
  // the table in use at that time.
  static void useTable(const std::string& name) {
    GameLib::stringManager = new StringManager();
    GameLib::stringManager->load(ascii(name), StringManager::kByteLines);
  }

  // A screen ready for updates. Its rows hold the stored bindings when the store has a complete
  // and valid set, and the defaults otherwise.
  static CustomControlsPtr makeScreen(int32_t mask = kGameMask) {
    CustomControlsPtr screen = new CustomControls(mask);
    screen->init(new DString(u"SunnyBeads"));
    screen->load();
    return screen;
  }

  static int32_t key(CustomControls& screen, int32_t code) {
    // Although held by value, this gives access to the shared input: what is written to its fields
    // is what update reads.
    Library::Input in = Library::input();
    in.anyKey = 1;
    in.lastKeyCode = code;
    return screen.update();
  }
  // The comma operator makes sure that the flag is set before key runs the frame. Both are needed:
  // outside capture the flag moves the cursor, and during capture the key code is what gets bound.
  static int32_t down(CustomControls& s) { return (Library::input().down = 1, key(s, 56)); }
  static int32_t up(CustomControls& s) { return (Library::input().up = 1, key(s, 50)); }
  static int32_t right(CustomControls& s) { return (Library::input().right = 1, key(s, 54)); }
  static int32_t left(CustomControls& s) { return (Library::input().left = 1, key(s, 52)); }
  static int32_t fire(CustomControls& s) { return (Library::input().fire = 1, key(s, 53)); }
  static int32_t softKey1(CustomControls& s) {
    return (Library::input().softKey1 = 1, key(s, 10000));
  }
  static int32_t softKey2(CustomControls& s) {
    return (Library::input().softKey2 = 1, key(s, 10001));
  }

  // A stylus press at (x, y) and the frame that sees it.
  static int32_t tap(CustomControls& screen, int32_t x, int32_t y) {
    // No key is reported with the press. The screen takes the time of a tap from the clock, so
    // tests advance the manual clock between taps.
    Library::Input in = Library::input();
    in.pointerPressed = 1;
    in.pointerX = x;
    in.pointerY = y;
    return screen.update();
  }
  // The middle of a key cell (row, slot).
  static int32_t cellX(const CustomControls& s, int32_t slot) {
    // On the 240 pixel wide screen slot 1 gives 15 + 60 + 75 + 37 = 187.
    return s.getTableLeft() + s.getNameColumnWidth() + slot * s.getKeyColumnWidth() +
           s.getKeyColumnWidth() / 2;
  }
  static int32_t rowY(const CustomControls& s, int32_t row) {
    // The lines below the actions sit 3 pixels lower than the row grid. With nine actions, row 11
    // gives 40 + 154 + 7 + 3 = 204.
    const int32_t extra = row >= s.getActionCount() ? 3 : 0;
    return s.getTableTop() + row * s.getRowHeight() + s.getRowHeight() / 2 + extra;
  }

  // Capture must be off, or the first direction key would be bound instead of moving the cursor.
  // The row must also be reachable: the loops end only when the cursor gets there, so row 10 on a
  // small screen would hang. A failed ASSERT leaves only this helper, not the test that called it.
  static void moveTo(CustomControls& screen, int32_t row, int32_t slot) {
    while (screen.getCursorRow() > row) up(screen);
    while (screen.getCursorRow() < row) down(screen);
    slot == 1 ? right(screen) : left(screen);
    ASSERT_EQ(screen.getCursorRow(), row);
    ASSERT_EQ(screen.getCursorColumn(), slot);
  }

  // The action must have a row, because rows beyond the action count are null.
  static std::vector<int32_t> row(const CustomControls& screen, int32_t action) {
    DintArray* codes = screen.getKeyRows()->rawAt(action);
    return {codes->elementAt(0), codes->elementAt(1)};
  }

  static Bytes recordBytes(int32_t id) {
    // Opened without permission to create it, so a missing store raises an exception and is not
    // mistaken for an empty one.
    DRecordStorePtr store = DRecordStore::openRecordStore(new DString(u"keys_SunnyBeads"), false);
    DbyteArrayPtr record = store->getRecord(id);
    return Bytes(reinterpret_cast<const char*>(record->data()), record->length());
  }
  static std::vector<Bytes> allRecords() {
    DRecordStorePtr store = DRecordStore::openRecordStore(new DString(u"keys_SunnyBeads"), false);
    std::vector<Bytes> records;
    // Record ids start at 1, so action 0 is record 1. Counting up to the number of records works
    // as long as none has been deleted.
    for (int32_t id = 1; id <= store->getNumRecords(); ++id) records.push_back(recordBytes(id));
    return records;
  }
  static void dropStore() {
    try {
      DRecordStore::deleteRecordStore(new DString(u"keys_SunnyBeads"));
    } catch (DExceptionBase* raw) {
      CaughtException e(raw);  // there was none
    }
  }
  // Creates the store when needed and appends to it. Drop an existing store first, or the new
  // records land behind the old ones.
  static void writeRecords(const std::vector<Bytes>& records) {
    DRecordStorePtr store = DRecordStore::openRecordStore(new DString(u"keys_SunnyBeads"), true);
    for (const Bytes& bytes : records) {
      DbyteArrayPtr data = new DbyteArray(static_cast<int32_t>(bytes.size()));
      for (size_t i = 0; i < bytes.size(); ++i) {
        data->elementAt(static_cast<int32_t>(i)) = static_cast<uint8_t>(bytes[i]);
      }
      store->addRecord(data, 0, data->length());
    }
  }

  static std::vector<std::string> drawnTexts() {
    std::vector<std::string> texts;
    for (const DrawnText& d : drawn) texts.push_back(d.text);
    return texts;
  }

  static DImagePtr paintOnce(CustomControls& screen) {
    DImagePtr image = DImage::createImage(240, 320);
    // Starts the list afresh, so indices into it count from the first text of this paint.
    drawn.clear();
    screen.paint(image->getGraphics());
    return image;
  }

 private:
  DMIDletPtr app_;
  Library::Fonts savedFonts_{};
};

// The eight bytes of one record, high byte first: 10002 is 0x2712 and becomes 00 00 27 12, while
// -1 becomes four FF bytes.
Bytes bigEndian(int32_t a, int32_t b) {
  Bytes out;
  for (int32_t v : {a, b}) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
  }
  return out;
}

TEST_F(CustomControlsTest, InitLaysTheTableOutAgainstTheScreen) {
  CustomControlsPtr screen = makeScreen();
  EXPECT_EQ(narrow(screen->getStoreName()), "keys_SunnyBeads");
  EXPECT_EQ(screen->getActionCount(), 9);
  // The margins come from the screen: 240 / 16 = 15 on either side, leaving 210, and 320 / 8 = 40
  // above.
  EXPECT_EQ(screen->getTableLeft(), 240 >> 4);
  EXPECT_EQ(screen->getTableTop(), 320 >> 3);
  EXPECT_EQ(screen->getTableWidth(), 240 - 2 * 15);
  EXPECT_EQ(screen->getRowHeight(), kFontHeight + 4);
  // The longest name sets the column: nine glyphs of 6 pixels plus 6 make 60. The two key columns
  // share the remaining 150, 75 each.
  EXPECT_EQ(screen->getNameColumnWidth(), 9 * kGlyphWidth + 6);  // "DownRight"
  EXPECT_EQ(screen->getKeyColumnWidth(), (210 - 60) / 2);
  EXPECT_EQ(currentFont, CustomControls::kFont);
  EXPECT_FALSE(screen->isSmallScreen());
  for (int32_t r = 0; r < CustomControls::kActionRows; ++r) {
    EXPECT_EQ(screen->getKeyRows()->rawAt(r) != nullptr, r < 9) << r;
  }
}

TEST_F(CustomControlsTest, OnlyMasksOfOneRunFromBitZeroBuildRows) {
  struct Case {
    int32_t mask;
    int32_t rows;
  };
  // A mask counts only when it is a run of 1 to 16 bits starting at bit 0. 0x1FD lacks bit 1,
  // 0x1FE lacks bit 0, 0x1FFFF is 17 bits long and -1 has all 32 set, so each of them builds
  // nothing.
  for (const Case& c : {Case{0x1FF, 9}, Case{0x1, 1}, Case{0xFFFF, 16}, Case{0, 0}, Case{0x1FD, 0},
                        Case{0x1FE, 0}, Case{0x1FFFF, 0}, Case{-1, 0}}) {
    CustomControlsPtr screen = makeScreen(c.mask);
    EXPECT_EQ(screen->getActionCount(), c.rows) << std::hex << c.mask;
    int32_t built = 0;
    for (int32_t r = 0; r < CustomControls::kActionRows; ++r) {
      built += screen->getKeyRows()->rawAt(r) ? 1 : 0;
    }
    EXPECT_EQ(built, c.rows) << std::hex << c.mask;
  }
}

TEST_F(CustomControlsTest, AMaskWithAGapShowsNothingBindable) {
  CustomControlsPtr screen = makeScreen(0x1FD);
  EXPECT_EQ(fire(*screen), CustomControls::kOpen);  // the default line: nothing to restore
  EXPECT_FALSE(screen->isCapturing());
  // Without action rows the three lines are rows 0, 1 and 2, and further steps down stay on the
  // last.
  for (int i = 0; i < 5; ++i) down(*screen);
  EXPECT_EQ(screen->getCursorRow(), 2);  // the CANCEL line
  paintOnce(*screen);
  EXPECT_EQ(drawnTexts(), (std::vector<std::string>{"Default keys", "OK", "Cancel"}));
}

TEST_F(CustomControlsTest, AnEmptyStoreGivesTheDefaultKeys) {
  CustomControlsPtr screen = makeScreen();
  EXPECT_EQ(row(*screen, kFire), (std::vector<int32_t>{53, 10002}));
  EXPECT_EQ(row(*screen, kUp), (std::vector<int32_t>{50, 38}));
  for (int32_t corner = 5; corner <= 8; ++corner) {
    // Corners have a digit in the first slot only; the second stays empty.
    EXPECT_EQ(row(*screen, corner)[1], CustomControls::kNoKey) << corner;
  }
  EXPECT_EQ(row(*screen, 5)[0], 49);
  paintOnce(*screen);
  const std::vector<std::string> texts = drawnTexts();
  // Up: name, "2", "Up"; fire's row holds "5" and "Action"; a corner one digit and no slot text.
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
            (std::vector<std::string>{"Up", "2", "Up"}));
  // The four rows before fire draw three texts each, so fire starts at index 12 and the first
  // corner at 15. The corner draws two texts because an empty slot draws none.
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 12, texts.begin() + 15),
            (std::vector<std::string>{"Fire", "5", "Action"}));
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 15, texts.begin() + 17),
            (std::vector<std::string>{"UpLeft", "1"}));
}

TEST_F(CustomControlsTest, PaintPlacesNamesKeysAndLines) {
  CustomControlsPtr screen = makeScreen();
  DImagePtr image = paintOnce(*screen);
  // The layout that the init test derives for a 240 x 320 screen, written out as numbers so that
  // the places below do not depend on the getters.
  const int32_t left = 15, top = 40, rowH = 14, nameW = 60, keyW = 75;
  ASSERT_GE(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].x, left + 3);
  EXPECT_EQ(drawn[0].y, top + rowH / 2);
  EXPECT_EQ(drawn[0].anchor, CustomControls::kAnchorLeftMiddle);
  EXPECT_EQ(drawn[2].x, left + nameW + keyW + keyW / 2);
  EXPECT_EQ(drawn[2].anchor, CustomControls::kAnchorCentre);
  const DrawnText& cancel = drawn.back();
  EXPECT_EQ(cancel.text, "Cancel");
  EXPECT_EQ(cancel.x, left + 210 / 2);
  EXPECT_EQ(cancel.y, top + 11 * rowH + rowH / 2 + 3);
  // The cursor cell (0, 0) is filled in the cursor colour, the cell beside it is not.
  DintArrayPtr pixel = new DintArray(1);
  image->getRGB(pixel, 0, 1, left + nameW + keyW / 2, top + 2, 1, 1);
  // The mask keeps the top 5, 6 and 5 bits of red, green and blue, so the low bits that a 16-bit
  // surface cannot hold do not decide the result.
  EXPECT_EQ(pixel->elementAt(0) & 0xF8FCF8, 0xE6D2A5 & 0xF8FCF8);
  image->getRGB(pixel, 0, 1, left + nameW + keyW + keyW / 2, top + 2, 1, 1);
  EXPECT_EQ(pixel->elementAt(0) & 0xF8FCF8, 0xF8FCF8);
}

TEST_F(CustomControlsTest, CapturingBindsTheNextKey) {
  CustomControlsPtr screen = makeScreen();
  moveTo(*screen, kFire, 1);
  EXPECT_EQ(fire(*screen), CustomControls::kOpen);
  ASSERT_TRUE(screen->isCapturing());
  paintOnce(*screen);
  // Texts 12 to 14 are fire's name and its two slots; the slot that waits for a key shows a
  // question mark.
  EXPECT_EQ(drawnTexts()[14], "?");
  EXPECT_EQ(key(*screen, 'X'), CustomControls::kOpen);
  EXPECT_FALSE(screen->isCapturing());
  EXPECT_EQ(row(*screen, kFire), (std::vector<int32_t>{53, 'X'}));
  // The key press is used up by the binding, so the next update does not act on it again.
  EXPECT_EQ(Library::input().anyKey, 0);
  // Rebinding the same cell replaces the key.
  fire(*screen);
  key(*screen, 'Y');
  EXPECT_EQ(row(*screen, kFire), (std::vector<int32_t>{53, 'Y'}));
}

TEST_F(CustomControlsTest, CapturingAKeyOfAnotherActionMovesIt) {
  CustomControlsPtr screen = makeScreen();
  moveTo(*screen, kFire, 0);
  fire(*screen);
  key(*screen, 50);  // up's "2"
  EXPECT_EQ(row(*screen, kFire), (std::vector<int32_t>{50, 10002}));
  // A key code belongs to one action at a time: giving 50 to fire empties the slot of up that held
  // it and leaves up's other slot alone.
  EXPECT_EQ(row(*screen, kUp), (std::vector<int32_t>{CustomControls::kNoKey, 38}));
}

TEST_F(CustomControlsTest, SoftKeysDuringCapture) {
  CustomControlsPtr screen = makeScreen();
  fire(*screen);  // capture for up, slot 0
  // Outside capture this key saves; here it is neither bound nor acted on, and the screen keeps
  // waiting.
  EXPECT_EQ(softKey1(*screen), CustomControls::kOpen);
  EXPECT_TRUE(screen->isCapturing());
  // Ends the capture only. The old keys stay, and the answer is kOpen, not the kCancelled that the
  // same key gives outside capture.
  EXPECT_EQ(softKey2(*screen), CustomControls::kOpen);
  EXPECT_FALSE(screen->isCapturing());
  EXPECT_EQ(row(*screen, kUp), (std::vector<int32_t>{50, 38}));
}

TEST_F(CustomControlsTest, ThePauseFeedAndOtherNonKeysAreNeverBound) {
  CustomControlsPtr screen = makeScreen();
  fire(*screen);
  // None of these codes is above zero. Each leaves the capture waiting, so the screen still takes
  // the real key that comes at the end.
  for (int32_t code : {-4, 0, -1, -2, -3}) {
    EXPECT_EQ(key(*screen, code), CustomControls::kOpen);
    EXPECT_TRUE(screen->isCapturing()) << code;
    EXPECT_EQ(row(*screen, kUp), (std::vector<int32_t>{50, 38})) << code;
  }
  // A stylus press alone is no key either.
  Library::input().pointerPressed = 1;
  EXPECT_EQ(screen->update(), CustomControls::kOpen);
  EXPECT_TRUE(screen->isCapturing());
  Library::resetInput();
  key(*screen, 'Q');
  EXPECT_EQ(row(*screen, kUp), (std::vector<int32_t>{'Q', 38}));
}

TEST_F(CustomControlsTest, TheDefaultLineRestoresTheDefaults) {
  CustomControlsPtr screen = makeScreen();
  fire(*screen);
  key(*screen, 'Q');
  // The nine actions fill rows 0 to 8, which puts the default line at 9, OK at 10 and CANCEL at
  // 11.
  moveTo(*screen, 9, 0);
  EXPECT_EQ(fire(*screen), CustomControls::kOpen);
  EXPECT_EQ(row(*screen, kUp), (std::vector<int32_t>{50, 38}));
}

TEST_F(CustomControlsTest, OkWritesOneEightByteRecordPerAction) {
  CustomControlsPtr screen = makeScreen();
  // The cursor starts on row 0, slot 0, so this captures the first key of up.
  fire(*screen);
  key(*screen, 'Q');
  moveTo(*screen, 10, 0);  // the OK line
  EXPECT_EQ(fire(*screen), CustomControls::kSaved);
  const std::vector<Bytes> records = allRecords();
  ASSERT_EQ(records.size(), 9u);
  EXPECT_EQ(records[0], bigEndian('Q', 38));
  EXPECT_EQ(records[4], bigEndian(53, 10002));
  // An empty slot is stored as -1, so each record has eight bytes however many keys are bound.
  EXPECT_EQ(records[8], bigEndian(57, -1));
  // Saving again overwrites the same records.
  moveTo(*screen, kUp, 1);
  fire(*screen);
  key(*screen, 'W');
  EXPECT_EQ(softKey1(*screen), CustomControls::kSaved);
  ASSERT_EQ(allRecords().size(), 9u);
  EXPECT_EQ(recordBytes(1), bigEndian('Q', 'W'));
}

TEST_F(CustomControlsTest, CancelRestoresTheStoredBindingsAndLeavesTheRecord) {
  CustomControlsPtr screen = makeScreen();
  fire(*screen);
  key(*screen, 'Q');
  // Saves outside capture, which gives cancel a stored state that differs from the defaults.
  softKey1(*screen);
  const std::vector<Bytes> saved = allRecords();
  moveTo(*screen, kFire, 1);
  fire(*screen);
  key(*screen, 'Z');
  moveTo(*screen, 11, 0);  // the CANCEL line
  EXPECT_EQ(fire(*screen), CustomControls::kCancelled);
  EXPECT_EQ(row(*screen, kFire), (std::vector<int32_t>{53, 10002}));
  // 'Q' and not 50: cancel goes back to what was saved, not to the defaults.
  EXPECT_EQ(row(*screen, kUp), (std::vector<int32_t>{'Q', 38}));
  EXPECT_EQ(allRecords(), saved);
}

TEST_F(CustomControlsTest, CancelOnAnEmptyStoreWritesNothing) {
  CustomControlsPtr screen = makeScreen();
  fire(*screen);
  key(*screen, 'Q');
  EXPECT_EQ(softKey2(*screen), CustomControls::kCancelled);
  EXPECT_EQ(row(*screen, kUp), (std::vector<int32_t>{50, 38}));
  // The store itself exists by now, since allRecords would raise an exception without one; it just
  // holds no records.
  EXPECT_TRUE(allRecords().empty());
}

TEST_F(CustomControlsTest, SavedBindingsComeBackInAFreshProcess) {
  // The save runs in a child process, so the bindings found afterwards can only come from the
  // store and not from memory. The child answers 0 when the save succeeded.
  const int status = wince_test::inChildProcess([] {
    CustomControlsPtr screen = makeScreen();
    moveTo(*screen, 8, 1);
    fire(*screen);
    key(*screen, 'K');
    return softKey1(*screen) == CustomControls::kSaved ? 0 : 1;
  });
  ASSERT_EQ(status, 0);
  CustomControlsPtr screen = makeScreen();
  EXPECT_EQ(row(*screen, 8), (std::vector<int32_t>{57, 'K'}));
  EXPECT_EQ(row(*screen, kFire), (std::vector<int32_t>{53, 10002}));
}

TEST_F(CustomControlsTest, DamagedRecordsLeaveTheDefaults) {
  const Bytes good = bigEndian('A', -1);
  struct Case {
    const char* what;
    std::vector<Bytes> records;
  };
  // One bad record must refuse the whole set. Codes have to be above zero or exactly -1, the empty
  // slot, so -4, 0 and -2 are each refused, and so is any length other than eight bytes.
  const std::vector<Case> cases = {
      {"one record short", std::vector<Bytes>(8, good)},
      {"a short record", {good, good, Bytes(7, 'x'), good, good, good, good, good, good}},
      {"a long record", {good, good, good, good, good, good, good, good, good + "x"}},
      {"an empty record", {good, Bytes(), good, good, good, good, good, good, good}},
      {"the pause feed", {good, good, good, good, bigEndian(-4, 53), good, good, good, good}},
      {"a zero code", {good, good, good, good, good, good, good, good, bigEndian(0, 1)}},
      {"below -1", {bigEndian(-2, 1), good, good, good, good, good, good, good, good}},
  };
  for (const Case& c : cases) {
    dropStore();
    writeRecords(c.records);
    CustomControlsPtr screen = makeScreen();
    // In all cases but the last the first record is good, so an 'A' here would reveal a partly
    // installed set. In the last case the check of fire's row does that.
    EXPECT_EQ(row(*screen, kUp), (std::vector<int32_t>{50, 38})) << c.what;
    EXPECT_EQ(row(*screen, kFire), (std::vector<int32_t>{53, 10002})) << c.what;
  }
  // Complete and valid records are taken as they stand, -1 included.
  dropStore();
  writeRecords(std::vector<Bytes>(9, good));
  CustomControlsPtr screen = makeScreen();
  EXPECT_EQ(row(*screen, kFire), (std::vector<int32_t>{'A', -1}));
}

TEST_F(CustomControlsTest, SmallScreensStopAtTheDefaultLine) {
  // At this width a height of 208 still counts as small and 209 does not.
  useScreen(240, 208);
  CustomControlsPtr screen = makeScreen();
  EXPECT_TRUE(screen->isSmallScreen());
  // More presses than there are rows: the cursor stops at row 9, since OK and CANCEL are not
  // offered here.
  for (int i = 0; i < 12; ++i) down(*screen);
  EXPECT_EQ(screen->getCursorRow(), 9);
  paintOnce(*screen);
  EXPECT_EQ(drawnTexts().back(), "Default keys");
  useScreen(240, 209);
  EXPECT_FALSE(makeScreen()->isSmallScreen());
}

TEST_F(CustomControlsTest, TwoTapsOnOneCellStartCapture) {
  CustomControlsPtr screen = makeScreen();
  const int32_t x = cellX(*screen, 1), y = rowY(*screen, 3);
  // The first tap on a cell only moves the cursor there; a second one on the same cell acts like
  // fire.
  EXPECT_EQ(tap(*screen, x, y), CustomControls::kOpen);
  EXPECT_EQ(screen->getCursorRow(), 3);
  EXPECT_EQ(screen->getCursorColumn(), 1);
  EXPECT_FALSE(screen->isCapturing());
  EXPECT_EQ(Library::input().pointerPressed, 0);
  // One millisecond more than the 200 within which taps are ignored.
  wince::advanceManualClock(201);
  tap(*screen, x, y);
  EXPECT_TRUE(screen->isCapturing());
}

TEST_F(CustomControlsTest, TapsWithin200MillisecondsAreIgnored) {
  CustomControlsPtr screen = makeScreen();
  tap(*screen, cellX(*screen, 0), rowY(*screen, 2));
  // Exactly 200 is still too soon, so the cursor stays on row 2.
  wince::advanceManualClock(200);
  tap(*screen, cellX(*screen, 1), rowY(*screen, 5));
  EXPECT_EQ(screen->getCursorRow(), 2);
  // A tap outside the table leaves the tap time alone; one on a row past CANCEL stamps it.
  wince::advanceManualClock(1);
  // This is 201 ms after the first tap, and x = 2 lies left of the table's edge at 15. The tap
  // ignored at 200 ms did not restart the wait, or the next one would fail as well.
  tap(*screen, 2, rowY(*screen, 5));
  tap(*screen, cellX(*screen, 1), rowY(*screen, 5));
  EXPECT_EQ(screen->getCursorRow(), 5);
  wince::advanceManualClock(201);
  // Row 12 is one past CANCEL, so the cursor stays, but the tap counts for the wait: the one 100
  // ms later is ignored.
  tap(*screen, cellX(*screen, 0), rowY(*screen, 12));
  EXPECT_EQ(screen->getCursorRow(), 5);
  wince::advanceManualClock(100);
  tap(*screen, cellX(*screen, 0), rowY(*screen, 1));
  EXPECT_EQ(screen->getCursorRow(), 5);
}

TEST_F(CustomControlsTest, AClockBehindTheLastTapCountsAsElapsed) {
  CustomControlsPtr screen = makeScreen();
  tap(*screen, cellX(*screen, 0), rowY(*screen, 2));
  // The clock now stands 5000 ms before the last tap. A plain difference would be negative and
  // would block taps until the clock caught up.
  wince::useManualClock(kStart - 5000);
  tap(*screen, cellX(*screen, 1), rowY(*screen, 4));
  EXPECT_EQ(screen->getCursorRow(), 4);
}

TEST_F(CustomControlsTest, TapsOnTheLinesActLikeFire) {
  CustomControlsPtr screen = makeScreen();
  const int32_t x = cellX(*screen, 0);
  // Selects the CANCEL line; the second tap, after the wait, carries it out.
  tap(*screen, x, rowY(*screen, 11));
  wince::advanceManualClock(201);
  EXPECT_EQ(tap(*screen, x, rowY(*screen, 11)), CustomControls::kCancelled);
  wince::advanceManualClock(201);
  tap(*screen, x, rowY(*screen, 10));
  wince::advanceManualClock(201);
  EXPECT_EQ(tap(*screen, x, rowY(*screen, 10)), CustomControls::kSaved);
  EXPECT_EQ(allRecords().size(), 9u);
}

TEST_F(CustomControlsTest, AShorterNameListShowsEmptyNames) {
  useTable("three.txt");
  CustomControlsPtr screen = makeScreen();
  // The number of rows comes from the mask, not from the names, so the unnamed actions can still
  // be bound.
  EXPECT_EQ(screen->getActionCount(), 9);
  paintOnce(*screen);
  std::vector<std::string> names;
  for (const DrawnText& d : drawn) {
    // Names are the texts anchored at the left; keys and lines are centred.
    if (d.anchor == CustomControls::kAnchorLeftMiddle) names.push_back(d.text);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Up", "Down", "Left", "", "", "", "", "", ""}));
  moveTo(*screen, 8, 1);
  fire(*screen);
  key(*screen, 'M');
  EXPECT_EQ(row(*screen, 8), (std::vector<int32_t>{57, 'M'}));
  for (int i = 0; i < 5; ++i) down(*screen);
  EXPECT_EQ(screen->getCursorRow(), 11);
}

TEST_F(CustomControlsTest, ALongerNameListNeverMovesPastTheTable) {
  useTable("twelve.txt");
  CustomControlsPtr screen = makeScreen();
  EXPECT_EQ(screen->getNameColumnWidth(), 9 * kGlyphWidth + 6);
  // Twelve names would put the last line at row 14 if names made rows; the cursor stops at CANCEL
  // on row 11.
  for (int i = 0; i < 20; ++i) down(*screen);
  EXPECT_EQ(screen->getCursorRow(), 11);
  EXPECT_EQ(fire(*screen), CustomControls::kCancelled);
  paintOnce(*screen);
  for (const DrawnText& d : drawn) {
    EXPECT_NE(d.text, "Star");
    EXPECT_NE(d.text, "Pause");
  }
  // A tap on the rows where extra names would be lands on the lines, never in a missing row.
  wince::advanceManualClock(201);
  // Row 9 is where "Star" would be. It is the default line, so the tap selects it and no capture
  // can start.
  tap(*screen, cellX(*screen, 0), rowY(*screen, 9));
  EXPECT_EQ(screen->getCursorRow(), 9);
  EXPECT_FALSE(screen->isCapturing());
}

TEST_F(CustomControlsTest, TheKeyRowsAreTheCanvasKeyProfile) {
  displaykit::DisplayDevice device(nullptr, displaykit::DisplayParameters{24, 32, 0, 1});
  DDisplayPtr display = new DDisplay(&device);
  DCanvasPtr canvas = new DCanvas;
  CustomControlsPtr screen = makeScreen();
  // The canvas gets the rows that the screen goes on editing. A key bound later therefore needs no
  // second setKeyProfile, only another selection.
  canvas->setKeyProfile(1, screen->getKeyRows());
  canvas->selectKeyProfile(1);
  EXPECT_EQ(canvas->getGameAction(53), kFire);
  moveTo(*screen, kFire, 0);
  fire(*screen);
  key(*screen, VK_SPACE);
  canvas->selectKeyProfile(1);  // the board screen selects the profile when it is entered
  EXPECT_EQ(canvas->getGameAction(VK_SPACE), kFire);
  // Fire's first slot now holds the space key, so the digit it held before leads to no action.
  EXPECT_EQ(canvas->getGameAction(53), -1);
  EXPECT_EQ(canvas->getGameAction(10002), kFire);
  EXPECT_EQ(canvas->getGameAction(10000), 9);  // soft keys stay with the defaults
  // Canvas and display are let go in this order while the device that the display was given still
  // exists.
  canvas = nullptr;
  display = nullptr;
}

}  // namespace
