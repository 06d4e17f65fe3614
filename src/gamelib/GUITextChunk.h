// One piece of a parsed mark-up text: a paragraph holding further chunks, a word, a picture, an
// animation, a line break, or a switch of alignment or font for what follows. The text's tree
// is read once per change of text (parseMarkup), laid out once per width (layout) and drawn by
// walking it (draw). Positions are relative to the enclosing paragraph.
//
// The mark-up: words are runs of anything but blank, LF and "<" ("&lt;" stands for "<"); tags
// are "<" name attributes ">" with the names p, br, align, valign, anim, img, token and font;
// attributes are blank-separated name=value pairs without quoting. Every closing tag ends the
// paragraph being read, at the top level the whole text. A tag that cannot be read (no end of
// its name, no ">", an empty name, an attribute without "=") turns the rest of the text into
// plain words, so reading never fails and never runs past the text.
#pragma once

#include <cstdint>
#include <string_view>

#include "GUITextChunk.ptr"
#include "GUITextChunkKind.h"
#include "ImageFont.h"
#include "common/util/DVector.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace gamelib {

class GUIText;

class GUITextChunk : public zan::lang::DObject {
 public:
  // Paragraphs nested deeper than this are read as plain content of the innermost one, and
  // neither laid out nor drawn when a tree is built by hand.
  static constexpr int32_t kMaxDepth = 32;

  GUITextChunk(int32_t kind, int32_t flags);
  const char* getClassName() const override { return "GUITextChunk"; }

  // Adds a child chunk; the list is made on the first one.
  void addChild(GUITextChunkPtr chunk);
  int32_t childCount() const { return children ? children->size() : 0; }
  // Raises ArrayIndexOutOfBoundsException outside 0 to childCount() - 1.
  GUITextChunkPtr childAt(int32_t index) const;
  // The word or token text of a text chunk, or null.
  zan::lang::DStringPtr getString() const;

  // Reads the mark-up from `start` into the paragraph; answers where reading stopped: after the
  // closing tag that ended the paragraph, or the length of the text.
  static int32_t parseMarkup(GUIText& owner, GUITextChunk& paragraph, zan::lang::DStringPtr text,
                             int32_t start);
  // Reads the attributes of the tag whose name ends at `index` into the chunk. A tag that does
  // not end, or an attribute without "=", changes nothing and answers false.
  static bool parseAttributes(GUIText& owner, GUITextChunk& chunk, zan::lang::DStringPtr text,
                              int32_t index);
  // A text chunk of the word, every "&lt;" replaced by "<".
  static void addText(GUITextChunk& parent, std::u16string_view word);
  static zan::lang::DStringPtr unescape(std::u16string_view word);
  // Sizes a text chunk with its font, a picture with its image, an animation with its extent.
  static void measure(GUITextChunk& chunk);

  // Lays the paragraph out for the width and answers its height. Raises NullPointerException
  // when neither the text nor the engine has a font.
  static int32_t layout(GUIText& owner, GUITextChunk& paragraph, int32_t width);
  // Draws the laid-out paragraph with its top-left corner at (x, y).
  static void draw(GUIText& owner, zan::microedition::lcdui::DGraphicsPtr graphics,
                   GUITextChunk& paragraph, int32_t x, int32_t y);

  int32_t kind;
  // The alignment value of an "align" attribute, bits as in the WidgetAnchor word.
  int32_t flags;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // The word (text), the drawable (animations), the DImage (pictures), the ImageFont to switch
  // to (font switch; null for the base font).
  zan::lang::DObjectPtr object;
  // The font a text chunk was measured with.
  ImageFontPtr font;
  // The child chunks of a paragraph.
  zan::util::DVectorPtr children;
};

}  // namespace gamelib
