/*
 * Lays out, draws and runs an editable table of key codes, and moves it to and from a record
 * store. init comes first, since it makes the rows and measures that update, paint, load and save
 * work on; load or setDefaults then fills the rows. update either hands the frame to a pending
 * capture or lets navigate move the cursor, and navigate may raise a soft-key flag that update
 * then treats as save or cancel. Input holds references to shared flags, so a change in one method
 * shows at once in its callers. paint and hitTest rely on the same measures, so their geometry has
 * to change together.
 */
#include "CustomControls.h"

#include <algorithm>
#include <bit>

#include "CustomControlsLibrary.h"
#include "SaveFailures.h"
#include "StringManager.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/io/DByteArrayOutputStream.h"
#include "win/io/DDataInputStream.h"
#include "win/io/DDataOutputStream.h"
#include "win/lang/DExceptionBase.h"
#include "win/lang/DSystem.h"
#include "win/microedition/rms/DRecordStore.h"

using namespace zan::lang;
using zan::io::DByteArrayInputStream;
using zan::io::DByteArrayOutputStream;
using zan::io::DByteArrayOutputStreamPtr;
using zan::io::DDataInputStream;
using zan::io::DDataOutputStream;
using zan::microedition::lcdui::DFont;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::rms::DRecordStore;
using zan::microedition::rms::DRecordStorePtr;

namespace gamelib {

namespace {

using Library = CustomControlsLibrary;

constexpr char16_t kNameSeparator = u';';
// Extra pixels of a row over the font height, and of the name column over the widest name.
constexpr int32_t kRowPadding = 4;
constexpr int32_t kNameColumnPadding = 6;
// The lines after the actions are drawn this much lower than the rows' pitch suggests.
constexpr int32_t kLinesOffset = 3;
// Tap area below the table top: the action rows and four rows more.
constexpr int32_t kTapRowsBelowActions = 4;
constexpr int32_t kNameInset = 3;

// Accepts -1 for an empty slot and codes from 1 up; 0 and -2 make the whole record invalid.
bool isValidStoredKey(int32_t code) {
  return code == CustomControls::kNoKey || code > 0;
}

// Runs `action`, answering false when it raised a framework exception (which is dropped).
template <typename Action>
bool withoutFrameworkErrors(Action action) {
  try {
    action();
    return true;
  } catch (DExceptionBase* raw) {
    CaughtException e(raw);
    // Only objects of the kException kind turn into false; others are thrown on to the caller.
    if (!e->isA(kException)) throw e.release();
    return false;
  }
}

// The key codes of one record, or null when the record is not 8 bytes or holds a code that
// no key can have.
DintArrayPtr decodeRecord(const DbyteArrayPtr& record) {
  // Checking the length first means the two readInt calls below cannot run out of data. The bytes
  // 00 00 00 26 FF FF FF FF, for example, give the codes 38 and -1.
  if (!record || record->length() != CustomControls::kRecordBytes) return nullptr;
  DDataInputStream in(new DByteArrayInputStream(record));
  DintArrayPtr codes = new DintArray(CustomControls::kKeysPerAction);
  for (int32_t slot = 0; slot < CustomControls::kKeysPerAction; ++slot) {
    const int32_t code = in.readInt();
    if (!isValidStoredKey(code)) return nullptr;
    codes->elementAt(slot) = code;
  }
  return codes;
}

DbyteArrayPtr encodeRow(const DintArray& row) {
  DByteArrayOutputStreamPtr bytes = new DByteArrayOutputStream();
  DDataOutputStream out(bytes);
  for (int32_t slot = 0; slot < CustomControls::kKeysPerAction; ++slot) {
    // A row shorter than two slots is padded with -1, so the record has the exact length that
    // decodeRecord demands.
    out.writeInt(slot < row.length() ? const_cast<DintArray&>(row).elementAt(slot)
                                     : CustomControls::kNoKey);
  }
  return bytes->toByteArray();
}

}  // namespace

void CustomControls::init(DStringPtr name) {
  storeName_ = DString::concat(u"keys_", std::move(name));
  keysPerAction_ = kKeysPerAction;
  smallScreen_ = Library::screenHeight() < kSmallScreenHeight ? 1 : 0;
  duplicatesAllowed_ = 0;
  capturing_ = 0;
  buildRows();
  cursorRow_ = 0;
  cursorColumn_ = 0;
  // The margins are a sixteenth of the width and an eighth of the height: a 240x320 screen gives
  // left 15, top 40, width 210 and a height limit of 240.
  tableLeft_ = Library::screenWidth() >> 4;
  tableTop_ = Library::screenHeight() >> 3;
  tableWidth_ = Library::screenWidth() - 2 * tableLeft_;
  tableHeightLimit_ = Library::screenHeight() - 2 * tableTop_;
  deviceFont_ = DFont::getFont(DFont::kFaceSystem, DFont::kStyleBold, DFont::kSizeSmall);
  deviceFontSecond_ = DFont::getFont(DFont::kFaceSystem, DFont::kStyleBold, DFont::kSizeSmall);
  // Has to come after the table width and the row count are set, because the column widths are
  // computed from them.
  loadTexts();
}

void CustomControls::loadTexts() {
  Library::fonts.setCurrent(kFont);
  actionNames_ = StringManager::split(Library::getString(u"CTRL_ACTIONS"), kNameSeparator);
  defaultText_ = Library::getString(u"CTRL_DEFAULT");
  okText_ = Library::getString(u"OK");
  cancelText_ = Library::getString(u"CANCEL");
  int32_t widest = 0;
  for (int32_t row = 0; row < actionCount_; ++row) {
    widest = std::max(widest, Library::fonts.stringWidth(kFont, actionName(row)));
  }
  nameColumnWidth_ = widest + kNameColumnPadding;
  rowHeight_ = Library::fonts.height(kFont) + kRowPadding;
  // The key columns share what the names leave over: with a table 210 wide and a name column of
  // 80, each gets 65 pixels.
  keyColumnWidth_ = (tableWidth_ - nameColumnWidth_) / kKeysPerAction;
  tableBodyHeight_ = actionCount_ * rowHeight_;
}

DintArray2dPtr CustomControls::load() {
  // Records are gathered here first, so a bad record halfway through cannot leave a mixture of
  // stored and earlier bindings in keyRows_.
  DintArray2dPtr staged = new DintArray2d(kActionRows);
  bool complete = false;
  const bool readable = withoutFrameworkErrors([&] {
    DRecordStorePtr store = DRecordStore::openRecordStore(storeName_, true);
    // Leaving the lambda early is not an error but keeps complete false, so a newly created, empty
    // store leads to the defaults.
    if (store->getNumRecords() == 0) return;
    int32_t recordId = 1;
    for (int32_t row = 0; row < kActionRows; ++row) {
      if (!keyRows_->rawAt(row)) continue;
      DintArrayPtr codes = decodeRecord(store->getRecord(recordId++));
      if (!codes) return;
      staged->set(row, codes);
    }
    complete = true;
  });
  if (readable && complete) {
    for (int32_t row = 0; row < kActionRows; ++row) {
      // Rows are exchanged inside the existing keyRows_ object, so a holder of the pointer from
      // getKeyRows sees the new bindings.
      if (keyRows_->rawAt(row)) keyRows_->set(row, staged->get(row));
    }
  } else {
    setDefaults();
  }
  return keyRows_;
}

void CustomControls::save() {
  const bool saved = withoutFrameworkErrors([&] {
    DRecordStorePtr store = DRecordStore::openRecordStore(storeName_, true);
    int32_t recordId = 1;
    for (int32_t row = 0; row < kActionRows; ++row) {
      DintArray* codes = keyRows_->rawAt(row);
      if (!codes) continue;
      DbyteArrayPtr bytes = encodeRow(*codes);
      // Bound rows run from 0 without gaps, so row r belongs to record r + 1 and the count tells
      // whether it exists. An empty store gets an addRecord for each row; one that already has 9
      // records for 9 rows gets setRecord with ids 1 to 9.
      if (store->getNumRecords() < row + 1) {
        store->addRecord(bytes, 0, kRecordBytes);
      } else {
        store->setRecord(recordId++, bytes, 0, kRecordBytes);
      }
    }
  });
  if (!saved) SaveFailures::report(storeName_->view());
}

void CustomControls::setDefaults() {
  for (int32_t row = 0; row < kActionRows; ++row) {
    // The null test keeps unbound actions unbound; filling them would make load and save expect
    // more records than there are actions.
    if (keyRows_->rawAt(row)) keyRows_->set(row, Library::defaultKeyCodes(row, kKeysPerAction));
  }
}

int32_t CustomControls::update() {
  CustomControlsLibrary::Input in = Library::input();
  if (!in.anyKey && !in.pointerPressed) return kOpen;
  // While a capture is pending the arrows must not move the cursor, since they may be the very
  // keys being bound.
  if (capturing_) return updateCapture();
  navigate();
  // Tested after navigate, because firing on the OK or CANCEL line only sets these flags. With
  // both set, saving wins.
  if (in.softKey1) {
    save();
    Library::resetInput();
    return kSaved;
  }
  if (in.softKey2) {
    // Cancelling rereads the store, which replaces unsaved edits with the saved bindings, or with
    // the defaults if the store cannot supply a full set.
    load();
    Library::resetInput();
    return kCancelled;
  }
  // Also clears the press that started a capture; otherwise the next frame would bind that same
  // key.
  Library::resetInput();
  return kOpen;
}

void CustomControls::paint(DGraphicsPtr graphics) {
  Library::fonts.setCurrent(kFont);
  const int32_t lineTextWidth = Library::fonts.stringWidth(kFont, defaultText_);
  // The cursor's fill goes first so that the grid lines and texts drawn afterwards stay visible on
  // top of it.
  paintCursor(graphics, lineTextWidth);
  paintGrid(graphics);
  paintRows(graphics);
  paintLines(graphics, lineTextWidth);
}

void CustomControls::hitTest() {
  const int64_t now = DSystem::currentTimeMillis();
  const int64_t sinceLastTap = now - lastTapTime_;
  // A clock behind the stored time counts as elapsed, so taps never stay dead.
  if (sinceLastTap >= 0 && sinceLastTap <= kTapGapMillis) return;
  CustomControlsLibrary::Input in = Library::input();
  const int32_t x = in.pointerX;
  const int32_t y = in.pointerY;
  if (x < tableLeft_ || x > tableLeft_ + tableWidth_) return;
  if (y < tableTop_ || y > tableTop_ + kTapRowsBelowActions * rowHeight_ + tableBodyHeight_) {
    return;
  }
  // The first tap on a cell only moves the cursor; a repeat raises fire, which navigate tests
  // right after this call, so it acts in the same frame.
  if (selectTappedCell(x, y)) {
    if (cursorRow_ == previousTapRow_ && cursorColumn_ == previousTapColumn_) in.fire = 1;
    previousTapRow_ = cursorRow_;
    previousTapColumn_ = cursorColumn_;
  }
  // Taps ignored for coming too soon never get here and so do not prolong the wait: after a tap at
  // 0 ms, one at 150 ms is dropped and one at 201 ms counts.
  lastTapTime_ = now;
}

bool CustomControls::isBindableMask(int32_t mask) {
  const uint32_t bits = static_cast<uint32_t>(mask);
  // Adding 1 to an unbroken run from bit 0 carries past all of it: 0x1FF & 0x200 is 0, while 0x5 &
  // 0x6 leaves 0x4 and is refused. Mask 0 passes and yields no rows. The arithmetic is unsigned so
  // that the addition may wrap.
  return (bits & (bits + 1)) == 0 && std::bit_width(bits) <= kActionRows;
}

void CustomControls::buildRows() {
  // Each init makes a new array, so a pointer taken from getKeyRows earlier no longer follows the
  // bindings.
  keyRows_ = new DintArray2d(kActionRows);
  actionCount_ = 0;
  if (!isBindableMask(actionMask_)) return;
  for (int32_t action = 0; action < kActionRows; ++action) {
    if ((actionMask_ & (1 << action)) == 0) continue;
    keyRows_->set(actionCount_, new DintArray(kKeysPerAction));
    ++actionCount_;
  }
}

int32_t CustomControls::updateCapture() {
  CustomControlsLibrary::Input in = Library::input();
  // The last key code outlives resetInput, so only anyKey tells that it belongs to a new press.
  if (!in.anyKey) return kOpen;
  // Ends the capture with the cell's old code untouched.
  if (in.softKey2) capturing_ = 0;
  // The pause feed (-4) and any other code of 0 or below is no key: capture goes on.
  if (!in.softKey1 && !in.softKey2 && in.lastKeyCode > 0) captureKey(in.lastKeyCode);
  Library::resetInput();
  return kOpen;
}

void CustomControls::captureKey(int32_t keyCode) {
  if (!duplicatesAllowed_) {
    for (int32_t row = 0; row < kActionRows; ++row) {
      DintArray* codes = keyRows_->rawAt(row);
      if (!codes) continue;
      for (int32_t slot = 0; slot < codes->length(); ++slot) {
        // Takes the key away from its former cell, so one key cannot serve two actions: binding 38
        // to row 5 while row 2 holds it leaves -1 in row 2.
        if (codes->elementAt(slot) == keyCode) codes->elementAt(slot) = kNoKey;
      }
    }
  }
  if (DintArray* codes = keyRows_->rawAt(cursorRow_)) codes->elementAt(cursorColumn_) = keyCode;
  capturing_ = 0;
}

void CustomControls::navigate() {
  CustomControlsLibrary::Input in = Library::input();
  if (in.up) cursorRow_ = std::max(0, cursorRow_ - 1);
  if (in.down) cursorRow_ = std::min(lastLine(), cursorRow_ + 1);
  if (in.right) cursorColumn_ = std::min(keysPerAction_ - 1, cursorColumn_ + 1);
  if (in.left) cursorColumn_ = std::max(0, cursorColumn_ - 1);
  if (in.pointerPressed) {
    // Runs before the fire test below, since a repeated tap reports itself through that flag.
    hitTest();
    in.pointerPressed = 0;
  }
  if (in.fire) activateCursorRow();
}

void CustomControls::activateCursorRow() {
  CustomControlsLibrary::Input in = Library::input();
  if (cursorRow_ == defaultLine()) {
    setDefaults();
  } else if (cursorRow_ == okLine()) {
    in.softKey1 = 1;
  } else if (cursorRow_ == cancelLine()) {
    in.softKey2 = 1;
  } else if (cursorRow_ >= 0 && cursorRow_ < actionCount_) {
    capturing_ = 1;
  }
}

bool CustomControls::selectTappedCell(int32_t x, int32_t y) {
  if (rowHeight_ <= 0) return false;
  int32_t row = (y - tableTop_) / rowHeight_;
  // The lines below the actions are drawn 3 pixels lower, so the row is worked out again with that
  // shift. With 9 actions and rows of 16, a tap 161 pixels below the top first gives row 10, then
  // 158 / 16 = 9, the defaults line.
  if (row >= actionCount_) row = (y - tableTop_ - kLinesOffset) / rowHeight_;
  if (row < 0 || row > lastLine()) return false;
  int32_t column = keyColumnWidth_ > 0 ? (x - tableLeft_ - nameColumnWidth_) / keyColumnWidth_ : 0;
  // Taps on the name column count as the first key column, and the right edge as the last: with
  // left 15, names 80 and keys 65, x = 225 gives 130 / 65 = 2, clamped to 1.
  column = std::clamp(column, 0, keysPerAction_ - 1);
  cursorRow_ = row;
  cursorColumn_ = column;
  return true;
}

DStringPtr CustomControls::actionName(int32_t row) const {
  if (actionNames_ && row < actionNames_->length() && actionNames_->rawAt(row)) {
    return actionNames_->get(row);
  }
  // A text with fewer names than there are actions gives blank names rather than an access beyond
  // the array.
  return new DString();
}

DStringPtr CustomControls::slotText(int32_t row, int32_t slot) const {
  if (capturing_ && row == cursorRow_ && slot == cursorColumn_) return new DString(u"?");
  // Needs a row below actionCount_, as only those rows exist; paintRows keeps to that range.
  const int32_t code = keyRows_->rawAt(row)->elementAt(slot);
  return code == kNoKey ? nullptr : Library::keyName(code);
}

int32_t CustomControls::bodyHeightShown() const {
  return std::min(tableBodyHeight_, tableHeightLimit_);
}

void CustomControls::paintCursor(const DGraphicsPtr& g, int32_t lineTextWidth) {
  g->setColor(kCursorColour);
  const int32_t rowTop = tableTop_ + cursorRow_ * rowHeight_;
  if (cursorRow_ < actionCount_) {
    g->fillRect(tableLeft_ + keyColumnWidth_ * cursorColumn_ + nameColumnWidth_ + 1, rowTop + 1,
                keyColumnWidth_ - 1, rowHeight_ - 2);
  } else {
    g->fillRect(tableLeft_ + tableWidth_ / 2 - lineTextWidth / 2 - 4, rowTop + 4, lineTextWidth + 6,
                rowHeight_ - 2);
  }
}

void CustomControls::paintGrid(const DGraphicsPtr& g) {
  const int32_t shown = bodyHeightShown();
  g->setColor(kNameColumnColour);
  g->fillRect(tableLeft_ + 1, tableTop_ + 1, nameColumnWidth_ - 1, shown - 2);
  g->setColor(kLineColour);
  g->drawRect(tableLeft_, tableTop_, tableWidth_, shown);
  for (int32_t slot = 0; slot < keysPerAction_; ++slot) {
    const int32_t x = tableLeft_ + nameColumnWidth_ + slot * keyColumnWidth_;
    g->drawLine(x, tableTop_, x, tableTop_ + shown);
  }
  for (int32_t row = 1; row < actionCount_; ++row) {
    const int32_t y = tableTop_ + row * rowHeight_;
    g->drawLine(tableLeft_, y, tableLeft_ + tableWidth_, y);
  }
}

void CustomControls::paintRows(const DGraphicsPtr& g) {
  // The device font is set on the graphics, but the names and key names are drawn in the bitmap
  // font: its anchor rules are the ones under which 65 centres a text and 68 centres it
  // vertically at the left.
  g->setColor(kTextColour);
  g->setFont(deviceFont_);
  for (int32_t row = 0; row < actionCount_; ++row) {
    const int32_t y = tableTop_ + row * rowHeight_ + rowHeight_ / 2;
    Library::fonts.drawString(kFont, g, actionName(row), tableLeft_ + kNameInset, y,
                              kAnchorLeftMiddle);
    for (int32_t slot = 0; slot < keysPerAction_; ++slot) {
      DStringPtr text = slotText(row, slot);
      if (!text) continue;
      const int32_t x =
          tableLeft_ + nameColumnWidth_ + slot * keyColumnWidth_ + keyColumnWidth_ / 2;
      Library::fonts.drawString(kFont, g, text, x, y, kAnchorCentre);
    }
  }
}

void CustomControls::paintLines(const DGraphicsPtr& g, int32_t lineTextWidth) {
  g->setColor(kLineColour);
  paintLine(g, defaultLine(), defaultText_, lineTextWidth);
  // Must agree with lastLine, which keeps the cursor off the two lines left out here.
  if (smallScreen_) return;
  paintLine(g, okLine(), okText_, lineTextWidth);
  paintLine(g, cancelLine(), cancelText_, lineTextWidth);
}

void CustomControls::paintLine(const DGraphicsPtr& g, int32_t line, DStringPtr text,
                               int32_t lineTextWidth) {
  const int32_t centreX = tableLeft_ + tableWidth_ / 2;
  const int32_t rowTop = tableTop_ + line * rowHeight_;
  Library::fonts.drawString(kFont, g, std::move(text), centreX,
                            rowTop + rowHeight_ / 2 + kLinesOffset, kAnchorCentre);
  if (cursorRow_ != line) return;
  // Same rectangle as paintCursor fills for these lines, so the outline frames the highlight. The
  // width is that of the defaults text for all three lines.
  g->drawRect(centreX - lineTextWidth / 2 - 4, rowTop + 4, lineTextWidth + 6, rowHeight_ - 2);
}

}  // namespace gamelib
