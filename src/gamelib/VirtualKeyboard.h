// The name entry of the high-score tables: a framed panel with a grid of letter keys, an accept
// key ("OK") and a delete key ("<-"), and the typed line with a blinking underscore. Driven by
// typed letters, the direction and fire flags, the soft keys and stylus taps; finished once a
// non-empty text is accepted. The owner clears the finished flag before each new entry; the
// text typed last is offered again.
//
// Keys run row by row, six per row, in alphabet order, then "OK" and "<-": with the 28 keys of
// the alphabet there are five rows, the last holding "Y", "Z", "-", the blank, "OK" and "<-".
// The grid is laid out by painting, so keys and taps do nothing before the first paint.
#pragma once

#include <array>
#include <cstdint>

#include "VirtualKeyboard.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

namespace gamelib {

class VirtualKeyboard : public zan::lang::DObject {
 public:
  static constexpr int32_t kColumns = 6;
  static constexpr int32_t kMaxLength = 9;
  static constexpr int32_t kInitialKeyWidth = 21;
  static constexpr int32_t kInitialKeyHeight = 19;
  static constexpr int32_t kTextInset = 5;  // text left edge from the grid's
  static constexpr int32_t kCursorColour = 0x555555;
  static constexpr int32_t kFont = 2;  // the registry's game font
  static constexpr int64_t kTapGapMillis = 200;
  static constexpr int64_t kBlinkMillis = 500;
  static constexpr const char16_t* kAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ- ";
  static constexpr const char16_t* kAcceptLabel = u"OK";
  static constexpr const char16_t* kDeleteLabel = u"<-";
  // The panel's frame images, top to bottom.
  static constexpr std::array<const char16_t*, 3> kFrameImages{u"img/input_top", u"img/input_midd",
                                                               u"img/input_bot"};

  // Key codes with a meaning of their own: Enter (two forms) accepts, Backspace deletes.
  static constexpr int32_t kEnterCode = 13;
  static constexpr int32_t kLineFeedCode = 10;
  static constexpr int32_t kBackspaceCode = 8;

  VirtualKeyboard() = default;
  const char* getClassName() const override { return "VirtualKeyboard"; }

  // Empties the text, loads the frame images (kFrameImages) and centres the panel. A missing frame
  // image raises NullPointerException.
  void init();
  void update();
  // Draws the background (when given), the panel, the keys, the cursor and the text.
  void paint(zan::microedition::lcdui::DGraphicsPtr graphics,
             zan::microedition::lcdui::DImagePtr background);
  // A stylus tap at the input state's pointer position.
  void hitTest();

  // The owner's sizing: both key sides, then centring the grid on the screen again.
  void setKeySize(int32_t width, int32_t height);
  void centreOnScreen();

  bool isFinished() const { return finished_ != 0; }
  void clearFinished() { finished_ = 0; }
  zan::lang::DStringPtr getText() const { return text_; }
  void setText(zan::lang::DStringPtr text) { text_ = std::move(text); }

  int32_t getSelectedKey() const { return selectedKey_; }
  int32_t getCursorColumn() const { return cursorColumn_; }
  int32_t getCursorRow() const { return cursorRow_; }
  int32_t getGridLeft() const { return gridLeft_; }
  int32_t getGridTop() const { return gridTop_; }
  int32_t getTextLeft() const { return textLeft_; }
  int32_t getTextTop() const { return textTop_; }
  int32_t getKeyWidth() const { return keyWidth_; }
  int32_t getKeyHeight() const { return keyHeight_; }
  int32_t getRows() const { return rows_; }
  int32_t getKeysInLastRow() const { return keysInLastRow_; }
  int32_t getPanelTop() const { return panelTop_; }
  int32_t getPanelHeight() const { return panelHeight_; }
  bool isUnderscoreShown() const { return underscoreShown_ != 0; }
  // The number of keys: the alphabet's letters, accept and delete.
  int32_t keyCount() const { return letterCount() + 2; }

 private:
  int32_t letterCount() const { return alphabet_ ? alphabet_->length() : 0; }
  int32_t acceptKey() const { return letterCount(); }
  int32_t deleteKey() const { return letterCount() + 1; }
  bool isLaidOut() const { return rows_ > 0; }
  int32_t lastColumnOf(int32_t row) const;

  // The alphabet unit a key code types, or 0 for a key that types nothing.
  char16_t typedUnit(int32_t keyCode) const;
  bool moveCursor();
  void actOnKeys(int32_t keyCode);
  void activateSelectedKey();
  void append(char16_t unit);
  void deleteLast();
  void accept();
  void clearKeyFlags();
  zan::lang::DStringPtr labelOf(int32_t key) const;

  void paintFrame(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintKeys(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintKey(const zan::microedition::lcdui::DGraphicsPtr& g, int32_t key);
  void paintCursor(const zan::microedition::lcdui::DGraphicsPtr& g);
  void paintText(const zan::microedition::lcdui::DGraphicsPtr& g);

  int32_t gridLeft_ = 0;
  int32_t gridTop_ = 0;
  int32_t textLeft_ = 0;
  int32_t textTop_ = 0;
  int32_t columns_ = 0;
  int32_t rows_ = 0;
  int32_t cursorColour_ = 0;
  int32_t keyWidth_ = 0;
  int32_t keyHeight_ = 0;
  int32_t selectedKey_ = 0;
  int32_t cursorColumn_ = 0;
  int32_t cursorRow_ = 0;
  int32_t keysInLastRow_ = 0;
  int32_t gridWidth_ = 0;
  int32_t gridHeight_ = 0;
  int32_t maxLength_ = kMaxLength;
  uint8_t finished_ = 0;
  uint8_t underscoreShown_ = 0;
  int64_t lastBlink_ = 0;
  int64_t lastTap_ = 0;
  zan::microedition::lcdui::DImagePtr frameTop_;
  zan::microedition::lcdui::DImagePtr frameMiddle_;
  zan::microedition::lcdui::DImagePtr frameBottom_;
  int32_t panelHeight_ = 0;
  int32_t panelTop_ = 0;
  uint8_t useFrameImages_ = 1;
  zan::lang::DStringPtr alphabet_;
  zan::lang::DStringPtr text_;
};

}  // namespace gamelib
