/*
 * Lets the player build a short text from a grid of letter keys plus accept and delete keys, by
 * stylus, by direction and fire keys, or by typing. update handles input and paint draws, but
 * paint also works out the rows and grid size that hit testing and cursor movement rely on, so
 * input arriving before that layout is discarded. A tap is turned into a press of fire, so stylus
 * and keys end in the same actions. init must run before both, as it creates the text and loads
 * the images they use.
 */
#include "VirtualKeyboard.h"

#include <algorithm>
#include <string>

#include "CustomControlsLibrary.h"
#include "win/lang/DSystem.h"
#include "wince/WinCE.h"

using namespace zan::lang;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImagePtr;

namespace gamelib {

namespace {

using Library = CustomControlsLibrary;

constexpr int32_t kAnchorTopLeft = 0;
constexpr int32_t kAnchorTopCentre = 17;  // horizontal centre, top
// Label placement inside a key, and the cursor frame's offset from the key's corner.
constexpr int32_t kLabelOffsetX = 2;
constexpr int32_t kLabelOffsetY = 4;
// The text line sits this far above the bottom of the middle frame image; the text and its
// underscore are drawn a little higher still.
constexpr int32_t kTextLineLift = 3;
constexpr int32_t kTextRaise = 4;
constexpr int32_t kUnderscoreLift = 4;
constexpr const char16_t* kUnderscoreWidthOf = u"W";

bool withinGap(int64_t now, int64_t since, int64_t gap) {
  const int64_t elapsed = now - since;
  // A clock behind the stored time counts as elapsed.
  return elapsed >= 0 && elapsed <= gap;
}

}  // namespace

void VirtualKeyboard::init() {
  text_ = new DString();
  alphabet_ = new DString(kAlphabet);
  frameTop_ = Library::loadImage(kFrameImages[0]);
  frameMiddle_ = Library::loadImage(kFrameImages[1]);
  frameBottom_ = Library::loadImage(kFrameImages[2]);
  panelHeight_ = frameTop_->getHeight() + frameMiddle_->getHeight() + frameBottom_->getHeight();
  panelTop_ = (Library::screenHeight() - panelHeight_) >> 1;
  cursorColour_ = kCursorColour;
  keyWidth_ = kInitialKeyWidth;
  keyHeight_ = kInitialKeyHeight;
  columns_ = kColumns;
  rows_ = 0;
  centreOnScreen();
  lastBlink_ = DSystem::currentTimeMillis();
  // Counting the start as a tap makes hitTest ignore the stylus until the gap has passed, so a tap
  // right after init types nothing.
  lastTap_ = lastBlink_;
}

void VirtualKeyboard::update() {
  CustomControlsLibrary::Input in = Library::input();
  if (!isLaidOut()) {
    in.pointerPressed = 0;
    clearKeyFlags();
    return;
  }
  if (in.pointerPressed) {
    hitTest();
    in.pointerPressed = 0;
  }
  if (!in.anyKey) return;
  actOnKeys(in.lastKeyCode);
  // The selection follows the cursor: with 8 columns, row 2 and column 3 give key 19.
  const int32_t key = cursorColumn_ + columns_ * cursorRow_;
  if (key < keyCount()) selectedKey_ = key;
  // One press acts in one update; left set, the flags would repeat it in the next.
  clearKeyFlags();
}

void VirtualKeyboard::paint(DGraphicsPtr graphics, DImagePtr background) {
  if (background) graphics->drawImage(background, 0, 0, kAnchorTopLeft);
  if (useFrameImages_) paintFrame(graphics);
  if (!isLaidOut()) {
    gridTop_ = panelTop_ + frameTop_->getHeight();
    textTop_ = panelTop_ + frameTop_->getHeight() + frameMiddle_->getHeight() -
               Library::fonts.height(kFont) - kTextLineLift;
  }
  paintKeys(graphics);
  paintCursor(graphics);
  paintText(graphics);
}

void VirtualKeyboard::hitTest() {
  const int64_t now = DSystem::currentTimeMillis();
  if (withinGap(now, lastTap_, kTapGapMillis) || !isLaidOut()) return;
  CustomControlsLibrary::Input in = Library::input();
  const int32_t x = in.pointerX;
  const int32_t y = in.pointerY;
  // The right and bottom edges are excluded, so the divisions below give a column below columns_
  // and a row below rows_. With gridLeft_ 40 and keys 20 wide, x 95 falls in column 2.
  if (x < gridLeft_ || x >= gridLeft_ + gridWidth_) return;
  if (y < gridTop_ || y >= gridTop_ + gridHeight_) return;
  const int32_t column = (x - gridLeft_) / keyWidth_;
  const int32_t row = (y - gridTop_) / keyHeight_;
  // The last row may be short; a tap on the empty cells to its right hits no key.
  if (row == rows_ - 1 && column >= keysInLastRow_) return;
  const int32_t key = column + columns_ * row;
  if (key >= keyCount()) return;
  cursorColumn_ = column;
  cursorRow_ = row;
  selectedKey_ = key;
  in.fire = 1;
  in.anyKey = 1;
  // Code 0 is no typed letter, so actOnKeys does not take the tap for the key pressed last.
  in.lastKeyCode = 0;
  lastTap_ = now;
}

// Does not move the grid: a new width needs centreOnScreen again for the left edge, while the next
// paint measures the grid's size anew.
void VirtualKeyboard::setKeySize(int32_t width, int32_t height) {
  keyWidth_ = width;
  keyHeight_ = height;
}

void VirtualKeyboard::centreOnScreen() {
  gridLeft_ = (Library::screenWidth() - columns_ * keyWidth_) >> 1;
  textLeft_ = gridLeft_ + kTextInset;
}

int32_t VirtualKeyboard::lastColumnOf(int32_t row) const {
  return row == rows_ - 1 ? keysInLastRow_ - 1 : columns_ - 1;
}

// The virtual-key codes of letters equal their capital characters, so they are used as they are. A
// character the alphabet lacks gives 0, meaning nothing was typed.
char16_t VirtualKeyboard::typedUnit(int32_t keyCode) const {
  char16_t unit = 0;
  if (keyCode >= 'A' && keyCode <= 'Z') {
    unit = static_cast<char16_t>(keyCode);
  } else if (keyCode == static_cast<int32_t>(VK_SPACE)) {
    unit = u' ';
  } else if (keyCode == static_cast<int32_t>(VK_OEM_MINUS) ||
             keyCode == static_cast<int32_t>(VK_SUBTRACT)) {
    unit = u'-';
  }
  return unit != 0 && alphabet_->indexOf(unit) >= 0 ? unit : 0;
}

// Moves one cell per call; left is tried first, then right, up and down. Sideways moves wrap
// within the row, the others between first and last row. A shorter row pulls the column back: from
// column 7 into a row of 5 keys the cursor lands on column 4.
bool VirtualKeyboard::moveCursor() {
  CustomControlsLibrary::Input in = Library::input();
  if (in.left) {
    cursorColumn_ = cursorColumn_ > 0 ? cursorColumn_ - 1 : lastColumnOf(cursorRow_);
  } else if (in.right) {
    cursorColumn_ = cursorColumn_ < lastColumnOf(cursorRow_) ? cursorColumn_ + 1 : 0;
  } else if (in.up) {
    cursorRow_ = cursorRow_ > 0 ? cursorRow_ - 1 : rows_ - 1;
    cursorColumn_ = std::min(cursorColumn_, lastColumnOf(cursorRow_));
  } else if (in.down) {
    cursorRow_ = cursorRow_ < rows_ - 1 ? cursorRow_ + 1 : 0;
    cursorColumn_ = std::min(cursorColumn_, lastColumnOf(cursorRow_));
  } else {
    return false;
  }
  return true;
}

void VirtualKeyboard::actOnKeys(int32_t keyCode) {
  CustomControlsLibrary::Input in = Library::input();
  // Tried first, so a key that types a character and also sets an action flag just types.
  if (const char16_t unit = typedUnit(keyCode)) {
    append(unit);
  } else if (moveCursor()) {
    return;
  } else if (in.softKey1 || keyCode == kEnterCode || keyCode == kLineFeedCode) {
    accept();
  } else if (in.fire) {
    activateSelectedKey();
  } else if (in.softKey2 || keyCode == kBackspaceCode) {
    deleteLast();
  }
}

void VirtualKeyboard::activateSelectedKey() {
  if (selectedKey_ == acceptKey()) {
    accept();
  } else if (selectedKey_ == deleteKey()) {
    deleteLast();
  } else if (selectedKey_ >= 0 && selectedKey_ < letterCount()) {
    append(alphabet_->charAt(selectedKey_));
  }
}

void VirtualKeyboard::append(char16_t unit) {
  if (text_->length() >= maxLength_) return;
  std::u16string typed(text_->view());
  typed.push_back(unit);
  text_ = new DString(std::move(typed));
}

void VirtualKeyboard::deleteLast() {
  if (text_->length() > 0) text_ = text_->substring(0, text_->length() - 1);
}

void VirtualKeyboard::accept() {
  if (text_->length() > 0) finished_ = 1;
}

void VirtualKeyboard::clearKeyFlags() {
  CustomControlsLibrary::Input in = Library::input();
  for (uint8_t* flag :
       {&in.anyKey, &in.fire, &in.left, &in.right, &in.up, &in.down, &in.softKey1, &in.softKey2}) {
    *flag = 0;
  }
}

DStringPtr VirtualKeyboard::labelOf(int32_t key) const {
  if (key == acceptKey()) return new DString(kAcceptLabel);
  if (key == deleteKey()) return new DString(kDeleteLabel);
  return new DString(std::u16string(1, alphabet_->charAt(key)));
}

void VirtualKeyboard::paintFrame(const DGraphicsPtr& g) {
  const int32_t centreX = Library::screenWidth() >> 1;
  int32_t y = panelTop_;
  for (const DImagePtr& image : {frameTop_, frameMiddle_, frameBottom_}) {
    g->drawImage(image, centreX, y, kAnchorTopCentre);
    y += image->getHeight();
  }
}

void VirtualKeyboard::paintKeys(const DGraphicsPtr& g) {
  for (int32_t key = 0; key < keyCount(); ++key) paintKey(g, key);
  // Rounded up: 29 keys in 8 columns make (29 + 7) / 8 = 4 rows, the last holding 29 - 24 = 5.
  // With 32 keys the last row holds a full 8.
  rows_ = (keyCount() + columns_ - 1) / columns_;
  keysInLastRow_ = keyCount() - columns_ * (rows_ - 1);
  gridWidth_ = columns_ * keyWidth_;
  gridHeight_ = rows_ * keyHeight_;
}

void VirtualKeyboard::paintKey(const DGraphicsPtr& g, int32_t key) {
  const int32_t x = gridLeft_ + (key % columns_) * keyWidth_;
  const int32_t y = gridTop_ + (key / columns_) * keyHeight_;
  DStringPtr label = labelOf(key);
  const int32_t labelWidth = Library::fonts.stringWidth(kFont, label);
  const int32_t height = Library::fonts.height(kFont);
  // Half of the spare width goes to the left: in a key 20 wide, a label 8 wide starts 6 + 2 = 8
  // from the key's edge.
  Library::fonts.drawString(kFont, g, label, x + (keyWidth_ - labelWidth) / 2 + kLabelOffsetX,
                            y + (keyHeight_ - height) / 2 + kLabelOffsetY, kAnchorTopLeft);
}

void VirtualKeyboard::paintCursor(const DGraphicsPtr& g) {
  g->setColor(cursorColour_);
  g->drawRect(gridLeft_ + cursorColumn_ * keyWidth_ + kLabelOffsetX,
              gridTop_ + cursorRow_ * keyHeight_ + kLabelOffsetY, keyWidth_, keyHeight_);
  // The selected key's label is painted again so that it lies over the cursor frame.
  if (selectedKey_ >= 0 && selectedKey_ < keyCount()) paintKey(g, selectedKey_);
}

void VirtualKeyboard::paintText(const DGraphicsPtr& g) {
  const int64_t now = DSystem::currentTimeMillis();
  // The underscore flips at most once per paint, however long ago the last flip was.
  if (!withinGap(now, lastBlink_, kBlinkMillis)) {
    underscoreShown_ = underscoreShown_ ? 0 : 1;
    lastBlink_ = now;
  }
  const int32_t height = Library::fonts.height(kFont);
  if (underscoreShown_) {
    const int32_t textWidth = Library::fonts.stringWidth(kFont, text_);
    const int32_t underscoreWidth =
        Library::fonts.stringWidth(kFont, new DString(kUnderscoreWidthOf));
    const int32_t y = textTop_ + height - kUnderscoreLift;
    g->setColor(cursorColour_);
    // With the text at 50 and 30 wide and a "W" of 10, the line runs from 81 to 91.
    g->drawLine(textLeft_ + textWidth + 1, y, textLeft_ + textWidth + underscoreWidth + 1, y);
  }
  Library::fonts.drawString(kFont, g, text_, textLeft_, textTop_ - kTextRaise, kAnchorTopLeft);
}

}  // namespace gamelib
