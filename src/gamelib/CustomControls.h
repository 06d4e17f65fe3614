// The key-binding screen: two key codes for each bindable game action, kept in the record store
// "keys_" + the application's name, shown as a table of action names and key names with a
// line that restores the defaults and, on screens of 209 pixels or more, OK and CANCEL lines.
// Each frame reads the input state to move the cursor, capture a new key, restore the
// defaults, save or cancel; stylus taps select cells, and a second tap on the same cell acts as
// fire.
//
// Row r of the key rows is action r: only masks whose set bits form one run from bit 0 are
// taken (the game's 0x1FF), anything else builds no rows. The key rows are what the canvas uses
// as key profile 1, so the profile always sees the current bindings.
//
// Store "keys_" + name: one record per bound action, ids 1, 2, ... in action order, each 8 bytes,
// the two key codes as big-endian signed 32-bit integers, slot 0 first, -1 for an empty slot.
// Key codes are the window's virtual-key codes of the fixed key map (plus the host's 10000 to
// 10004), so a record stays valid across runs; every real key code is above 0.
#pragma once

#include <cstdint>

#include "CustomControls.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/lang/DStringArray.h"
#include "win/lang/DintArray.h"
#include "win/lang/DintArray2d.h"
#include "win/microedition/lcdui/DFont.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace gamelib {

class CustomControls : public zan::lang::DObject {
 public:
  // What update answers.
  enum Result : int32_t { kOpen = 0, kSaved = 1, kCancelled = 2 };

  static constexpr int32_t kKeysPerAction = 2;
  static constexpr int32_t kActionRows = 16;  // one per game action
  static constexpr int32_t kNoKey = -1;
  static constexpr int32_t kRecordBytes = kKeysPerAction * 4;
  // Below this screen height the soft keys replace the OK and CANCEL lines.
  static constexpr int32_t kSmallScreenHeight = 209;
  // Taps at most this long after the previous one are ignored.
  static constexpr int64_t kTapGapMillis = 200;
  static constexpr int32_t kFont = 2;  // the registry's game font

  static constexpr int32_t kTextColour = 0x000000;
  static constexpr int32_t kNameColumnColour = 0xE6D2A5;
  static constexpr int32_t kCursorColour = 0xE6D2A5;
  static constexpr int32_t kLineColour = 0x186900;

  // Bitmap-font anchors: left and vertically centred; centred both ways.
  static constexpr int32_t kAnchorLeftMiddle = 68;
  static constexpr int32_t kAnchorCentre = 65;

  explicit CustomControls(int32_t actionMask) : actionMask_(actionMask) {}
  const char* getClassName() const override { return "CustomControls"; }

  // Lays the screen out for the store "keys_" + name and the action mask, then loadTexts.
  void init(zan::lang::DStringPtr name);
  // Fetches the action names, the default line's and the OK and CANCEL texts in the current
  // language and measures the table with them.
  void loadTexts();
  // The key rows after reading the store: the stored bindings when every record is complete
  // and valid, else the defaults.
  zan::lang::DintArray2dPtr load();
  // Writes one record per bound action; a store error ends the save, what was written stays.
  void save();
  // Every bound action gets its default keys (-1 where it has fewer than two).
  void setDefaults();

  // One frame of input: kOpen, kSaved or kCancelled.
  int32_t update();
  void paint(zan::microedition::lcdui::DGraphicsPtr graphics);
  // A stylus tap at the input state's pointer position.
  void hitTest();

  // True for a mask whose set bits form one run from bit 0, at most kActionRows bits.
  static bool isBindableMask(int32_t mask);

  zan::lang::DintArray2dPtr getKeyRows() const { return keyRows_; }
  int32_t getActionCount() const { return actionCount_; }
  int32_t getCursorRow() const { return cursorRow_; }
  int32_t getCursorColumn() const { return cursorColumn_; }
  bool isCapturing() const { return capturing_ != 0; }
  bool isSmallScreen() const { return smallScreen_ != 0; }
  zan::lang::DStringPtr getStoreName() const { return storeName_; }
  int32_t getRowHeight() const { return rowHeight_; }
  int32_t getNameColumnWidth() const { return nameColumnWidth_; }
  int32_t getKeyColumnWidth() const { return keyColumnWidth_; }
  int32_t getTableLeft() const { return tableLeft_; }
  int32_t getTableTop() const { return tableTop_; }
  int32_t getTableWidth() const { return tableWidth_; }

 private:
  // The rows below the actions.
  int32_t defaultLine() const { return actionCount_; }
  int32_t okLine() const { return actionCount_ + 1; }
  int32_t cancelLine() const { return actionCount_ + 2; }
  int32_t lastLine() const { return smallScreen_ ? defaultLine() : cancelLine(); }

  void buildRows();
  int32_t updateCapture();
  void captureKey(int32_t keyCode);
  void navigate();
  void activateCursorRow();
  // Places the tapped cell; true when the tap fell on a valid row.
  bool selectTappedCell(int32_t x, int32_t y);
  zan::lang::DStringPtr actionName(int32_t row) const;
  zan::lang::DStringPtr slotText(int32_t row, int32_t slot) const;
  int32_t bodyHeightShown() const;

  void paintCursor(const zan::microedition::lcdui::DGraphicsPtr& g, int32_t lineTextWidth);
  void paintGrid(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintRows(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintLines(const zan::microedition::lcdui::DGraphicsPtr& g, int32_t lineTextWidth);
  void paintLine(const zan::microedition::lcdui::DGraphicsPtr& g, int32_t line,
                 zan::lang::DStringPtr text, int32_t lineTextWidth);

  int32_t cursorRow_ = 0;
  int32_t cursorColumn_ = 0;
  int64_t lastTapTime_ = 0;
  int32_t previousTapRow_ = 0;
  int32_t previousTapColumn_ = 0;
  int32_t rowHeight_ = 0;
  int32_t nameColumnWidth_ = 0;
  int32_t keyColumnWidth_ = 0;
  zan::lang::DStringPtr storeName_;
  int32_t actionMask_ = 0;
  int32_t actionCount_ = 0;
  int32_t tableLeft_ = 0;
  int32_t tableTop_ = 0;
  int32_t tableWidth_ = 0;
  int32_t tableBodyHeight_ = 0;
  int32_t tableHeightLimit_ = 0;
  uint8_t smallScreen_ = 0;
  uint8_t duplicatesAllowed_ = 0;
  zan::microedition::lcdui::DFontPtr deviceFont_;
  zan::microedition::lcdui::DFontPtr deviceFontSecond_;
  zan::lang::DStringArrayPtr actionNames_;
  zan::lang::DStringPtr defaultText_;
  zan::lang::DStringPtr okText_;
  zan::lang::DStringPtr cancelText_;
  int32_t keysPerAction_ = 0;
  zan::lang::DintArray2dPtr keyRows_;
  uint8_t capturing_ = 0;
};

}  // namespace gamelib
