// The text of a widget: a string-table key or a direct text in the mark-up language of
// GUITextChunk, parsed into a tree of chunks, laid out with word wrap for a width and drawn with
// bitmap fonts.
//
// A text passes through: no tree (after any change of key, text, font or objects), parsed, laid
// out for one width. Words are measured once, with the font current where a layout first meets
// them. A keyed text fetches its string again before its next use whenever the engine's text
// revision (the language in use) differs from the one it fetched at.
#pragma once

#include <cstdint>

#include "GUIText.ptr"
#include "GUITextChunk.h"
#include "ImageFont.h"
#include "StringManager.h"
#include "common/util/DHashtable.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace gamelib {

class GUIText : public zan::lang::DObject {
 public:
  static constexpr int32_t kNoRevision = -1;
  static constexpr int32_t kNotLaidOut = -1;
  // Bits of the anchor word and of the "align" values: those of the widget anchor word, with
  // horizontal value 3 for justified lines.
  static constexpr int32_t kHorizontalMask = 3;
  static constexpr int32_t kLeft = 0;
  static constexpr int32_t kRight = 1;
  static constexpr int32_t kCenter = 2;
  static constexpr int32_t kJustify = 3;
  static constexpr int32_t kVerticalMask = 12;
  static constexpr int32_t kTop = 0;
  static constexpr int32_t kBottom = 4;
  static constexpr int32_t kVCenter = 8;

  GUIText() = default;
  const char* getClassName() const override { return "GUIText"; }

  // Sets the key, drops the text and fetches the key's string at once.
  void setTextKey(zan::lang::DStringPtr key);
  // Sets the mark-up itself (the key is kept) and drops the tree and the layout.
  void setText(zan::lang::DStringPtr text);
  // Sets the base font (null: the engine's default font) and parses again.
  void setFont(ImageFontPtr font);
  // A null manager means the engine's.
  void setStringManager(StringManagerPtr manager);
  // Names an object for the mark-up (lower-cased name); null removes the name.
  void setObject(zan::lang::DStringPtr name, zan::lang::DObjectPtr object);
  // The object of that name in the text's own table, else in the engine's, or null.
  zan::lang::DObjectPtr findObject(zan::lang::DStringPtr name) const;

  // With a key and a string manager: records the engine's revision and fetches the string.
  void refresh();
  // Refreshes a text of an old revision, then parses when there is no tree.
  void validate();
  void parse();
  // Lays the tree out when the width differs from the last layout's.
  void layout(int32_t width);
  // The height of the text laid out for the width; 0 without text.
  int32_t getHeight(int32_t width);
  // Draws the text in the area, placed vertically by the anchor word.
  void paint(zan::microedition::lcdui::DGraphicsPtr graphics, int32_t x, int32_t y, int32_t width,
             int32_t height);
  // The top of the laid-out text in an area of the height at y.
  int32_t alignVertically(int32_t y, int32_t height) const;

  zan::lang::DStringPtr getKey() const { return key_; }
  // The mark-up as it stands (refetched first when keyed and of an old revision).
  zan::lang::DStringPtr getString();
  zan::lang::DStringPtr getText() const { return text_; }
  ImageFontPtr getFont() const { return font_; }
  // The base font: the text's own, else the engine's default font (either may be null).
  ImageFontPtr baseFont() const;
  GUITextChunkPtr getRoot() const { return root_; }
  int32_t getRevision() const { return revision_; }
  int32_t getLaidOutWidth() const { return laidOutWidth_; }
  int32_t getContentHeight() const { return contentHeight_; }

  // The smallest index at or after start of any of the characters, -1 when none.
  static int32_t indexOfAny(zan::lang::DStringPtr text, int32_t start,
                            std::u16string_view characters);

  // Alignment word (WidgetAnchor bits, horizontal 3 justifies); callers write it directly.
  int32_t anchor = 0;
  // When 1, every LF of the text also breaks the line; callers write it directly.
  uint8_t lineBreaks = 0;

 private:
  void dropTree();

  int32_t revision_ = kNoRevision;
  zan::lang::DStringPtr key_;
  zan::lang::DStringPtr text_;
  int32_t laidOutWidth_ = kNotLaidOut;
  int32_t contentHeight_ = 0;
  GUITextChunkPtr root_;
  StringManagerPtr stringManager_;
  ImageFontPtr font_;
  zan::util::DHashtablePtr objects_;
};

}  // namespace gamelib
