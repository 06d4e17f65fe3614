/*
 * Reads mark-up into a tree of chunks, gives the chunks sizes and positions for a width, and draws
 * them. MarkupReader turns words and tags into children of a paragraph and resolves named objects
 * on the way; ParagraphLayout then walks those children, fills lines and writes x and y into them;
 * drawParagraph adds up these relative positions. Layout must come before drawing, because words
 * get their font and size there. Nested paragraphs recurse in all three passes, with a shared
 * depth limit.
 */
#include "GUITextChunk.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GUIAnimation.h"
#include "GUIText.h"
#include "win/lang/DExceptionBase.h"
#include "win/microedition/lcdui/DImage.h"

namespace gamelib {

using zan::lang::DObjectPtr;
using zan::lang::DString;
using zan::lang::DStringPtr;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::util::DVector;

namespace {

using Kind = GUITextChunkKind;

constexpr char16_t kBlank = u' ';
constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kTagOpen = u'<';
constexpr char16_t kTagClose = u'>';
constexpr char16_t kClosingMark = u'/';
constexpr char16_t kAssign = u'=';
// A line feed does not end a name, so it becomes part of a tag or attribute name.
constexpr std::u16string_view kNameEnds = u" >";
constexpr std::u16string_view kEscapedLess = u"&lt;";
constexpr std::u16string_view kOneBlank = u" ";
// Inline animations draw every piece, unmirrored.
constexpr int32_t kNoConditions = 0;
constexpr uint8_t kNoMirror = 0;

// ---- reading ----

struct Attribute {
  std::u16string name;  // lower case
  // Points into the text being read, which must outlive the attribute.
  std::u16string_view value;
};

// A tag from its "<" to its ">", with its name in lower case.
struct Tag {
  size_t nameEnd = 0;
  size_t close = 0;  // the index of ">"
  std::u16string name;
};

// Folds A to Z only; other characters pass unchanged.
std::u16string lowerCase(std::u16string_view units) {
  std::u16string lower(units);
  for (char16_t& unit : lower) {
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  }
  return lower;
}

// The rest of the name is not compared, so a closing tag of any name ends the current paragraph.
bool isClosing(const Tag& tag) {
  return !tag.name.empty() && tag.name.front() == kClosingMark;
}

// These tags must have well-formed attributes to count as tags. For others, such as br, whatever
// stands before the closing bracket is skipped unread.
bool readsAttributes(const Tag& tag) {
  return tag.name == u"p" || tag.name == u"align" || tag.name == u"valign" ||
         tag.name == u"token" || tag.name == u"font" || tag.name == u"anim" || tag.name == u"img";
}

// Finds the end of the tag name and the tag's ">"; false when either is missing or the name is
// empty.
bool findTag(std::u16string_view text, size_t open, Tag& tag) {
  // For an img tag opened at index 0 with src=a after one blank, nameEnd is 4 and close is 10. In
  // a tag without a blank both are the same index.
  const size_t nameEnd = text.find_first_of(kNameEnds, open + 1);
  const size_t close = text.find(kTagClose, open + 1);
  if (nameEnd == std::u16string_view::npos || close == std::u16string_view::npos) return false;
  // A bracket followed directly by a blank, as in a comparison, is therefore not a tag.
  if (nameEnd == open + 1) return false;
  tag.nameEnd = nameEnd;
  tag.close = close;
  tag.name = lowerCase(text.substr(open + 1, nameEnd - open - 1));
  return true;
}

// The attributes between the end of a tag name and the next ">"; false for a tag that does not
// end or an attribute without "=".
bool readAttributes(std::u16string_view text, size_t from, std::vector<Attribute>& attributes) {
  size_t at = from;
  while (true) {
    if (at >= text.size()) return false;
    if (text[at] == kTagClose) return true;
    if (text[at] == kBlank) {
      ++at;
      continue;
    }
    size_t end = text.find_first_of(kNameEnds, at);
    // An attribute cut off by the end of the text is still split here; the next turn of the loop
    // then answers false.
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view attribute = text.substr(at, end - at);
    // The split is at the first "=", so a value may contain further ones. Quotes are not removed,
    // and a blank ends the value.
    const size_t assign = attribute.find(kAssign);
    if (assign == std::u16string_view::npos) return false;
    attributes.push_back({lowerCase(attribute.substr(0, assign)), attribute.substr(assign + 1)});
    at = end;
  }
}

bool isPicture(int32_t kind) {
  return kind == Kind::kImage || kind == Kind::kFloatingImage;
}

bool isAnimation(int32_t kind) {
  return kind == Kind::kAnimation || kind == Kind::kFloatingAnimation;
}

DStringPtr stringOf(std::u16string_view units) {
  return new DString(units);
}

// The flags an "align" value selects; other values keep the current ones.
int32_t alignFlags(const GUIText& owner, std::u16string_view value, int32_t current) {
  // Left and top are both 0; the kind of the chunk decides later which half of the bits is used.
  const std::u16string lower = lowerCase(value);
  if (lower == u"left") return GUIText::kLeft;
  if (lower == u"right") return GUIText::kRight;
  if (lower == u"center") return GUIText::kCenter;
  if (lower == u"justify") return GUIText::kJustify;
  if (lower == u"top") return GUIText::kTop;
  if (lower == u"bottom") return GUIText::kBottom;
  if (lower == u"vcenter") return GUIText::kVCenter;
  if (lower == u"default") return owner.anchor;
  return current;
}

void applyAlign(const GUIText& owner, GUITextChunk& chunk, std::u16string_view value) {
  chunk.flags = alignFlags(owner, value, chunk.flags);
  // Even an unknown value makes an inline picture or animation float, because the attribute's
  // presence is what counts.
  if (chunk.kind == Kind::kImage) chunk.kind = Kind::kFloatingImage;
  if (chunk.kind == Kind::kAnimation) chunk.kind = Kind::kFloatingAnimation;
}

// A font named by "face": "default" and anything that is not a font mean the base font (null).
void applyFace(const GUIText& owner, GUITextChunk& chunk, std::u16string_view value) {
  if (lowerCase(value) == u"default") {
    chunk.object = nullptr;
    return;
  }
  chunk.object = zan::lang::dynamicCast<ImageFont>(owner.findObject(stringOf(value)));
}

// The chunk becomes a text: the named string, the value itself when nothing has that name, and
// no text at all when the name belongs to something other than a string.
void applyToken(const GUIText& owner, GUITextChunk& chunk, std::u16string_view value) {
  chunk.kind = Kind::kText;
  // Without a font the chunk stays unmeasured until layout gives it the font current at its place.
  chunk.font = nullptr;
  DObjectPtr named = owner.findObject(stringOf(value));
  if (!named) {
    chunk.object = stringOf(value);
  } else {
    chunk.object = zan::lang::dynamicCast<DString>(named);
  }
}

// A source that names nothing of the chunk's class shows the name as text.
void applySource(const GUIText& owner, GUITextChunk& chunk, std::u16string_view value) {
  DObjectPtr named = owner.findObject(stringOf(value));
  // The class check is what lets measure and drawParagraph cast the object without checking it
  // again.
  const bool fits = named && (isPicture(chunk.kind)
                                  ? static_cast<bool>(zan::lang::dynamicCast<DImage>(named))
                                  : static_cast<bool>(zan::lang::dynamicCast<GUIAnimation>(named)));
  if (fits) {
    chunk.object = std::move(named);
    return;
  }
  chunk.kind = Kind::kText;
  chunk.object = stringOf(value);
}

void applyAttributes(const GUIText& owner, GUITextChunk& chunk,
                     const std::vector<Attribute>& attributes) {
  // Attributes act in written order and may change the kind: after a token the chunk is a text, so
  // a later src is ignored.
  for (const Attribute& attribute : attributes) {
    if (attribute.name == u"align") {
      applyAlign(owner, chunk, attribute.value);
    } else if (attribute.name == u"face" && chunk.kind == Kind::kFont) {
      applyFace(owner, chunk, attribute.value);
    } else if (attribute.name == u"token") {
      applyToken(owner, chunk, attribute.value);
    } else if (attribute.name == u"src" && (isPicture(chunk.kind) || isAnimation(chunk.kind))) {
      applySource(owner, chunk, attribute.value);
    }
  }
  // A picture or animation left without a source has nothing to show.
  if (isPicture(chunk.kind) || isAnimation(chunk.kind)) {
    // As a text without a string it takes no room in layout, and the unchecked casts never meet a
    // null object.
    if (!chunk.object) chunk.kind = Kind::kText;
  }
}

int32_t kindOfTag(const std::u16string& name) {
  if (name == u"align") return Kind::kAlign;
  if (name == u"valign") return Kind::kVAlign;
  if (name == u"token") return Kind::kText;
  if (name == u"font") return Kind::kFont;
  if (name == u"anim") return Kind::kAnimation;
  if (name == u"img") return Kind::kImage;
  return Kind::kParagraph;
}

// One reader serves all nesting levels of a text. The position is passed down and handed back,
// while tagsOn_ is shared, so a malformed tag inside a nested paragraph also turns tags off for
// the text after it.
class MarkupReader {
 public:
  MarkupReader(GUIText& owner, std::u16string_view text) : owner_(owner), text_(text) {}

  // Reads into the paragraph from `at`; answers the index after the closing tag that ended it,
  // or the length of the text.
  size_t read(GUITextChunk& paragraph, size_t at, int32_t depth) {
    std::u16string word;
    for (; at < text_.size(); ++at) {
      const char16_t unit = text_[at];
      const bool opensTag = tagsOn_ && unit == kTagOpen;
      // The word before a blank, line feed or tag is stored first, which keeps the children in
      // reading order.
      if (unit == kBlank || unit == kLineFeed || opensTag) flush(paragraph, word);
      if (unit == kLineFeed) {
        // A line feed separates words in either case; only with lineBreaks set does it also add a
        // break.
        if (owner_.lineBreaks != 0) paragraph.addChild(new GUITextChunk(Kind::kLineBreak, 0));
        continue;
      }
      if (unit == kBlank) continue;
      if (!opensTag) {
        word.push_back(unit);
        continue;
      }
      Tag tag;
      std::vector<Attribute> attributes;
      if (!findTag(text_, at, tag) ||
          (readsAttributes(tag) && !readAttributes(text_, tag.nameEnd, attributes))) {
        // From here on everything is words, "<" included.
        tagsOn_ = false;
        word.push_back(unit);
        continue;
      }
      // In the outermost paragraph this ends the whole reading, and parseMarkup answers the index
      // reached.
      if (isClosing(tag)) return tag.close + 1;
      // The loop's own increment makes up for the 1 subtracted here.
      at = readTag(paragraph, tag, attributes, depth) - 1;
    }
    // The last word has no separator after it to store it.
    flush(paragraph, word);
    return text_.size();
  }

 private:
  // Handles a well-formed opening tag; answers where reading goes on.
  size_t readTag(GUITextChunk& paragraph, const Tag& tag, const std::vector<Attribute>& attributes,
                 int32_t depth) {
    const size_t after = tag.close + 1;
    if (tag.name == u"br") {
      paragraph.addChild(new GUITextChunk(Kind::kLineBreak, 0));
      return after;
    }
    if (tag.name == u"p") {
      // At the limit the tag is dropped and its words join the current paragraph. A deeper
      // paragraph would get height 0 from layout and would not be drawn.
      if (depth + 1 >= GUITextChunk::kMaxDepth) return after;
      GUITextChunkPtr nested = new GUITextChunk(Kind::kParagraph, 0);
      applyAttributes(owner_, *nested, attributes);
      paragraph.addChild(nested);
      return read(*nested, after, depth + 1);
    }
    // An unknown tag leaves no chunk, but the words around it stay.
    if (!readsAttributes(tag)) return after;
    const int32_t kind = kindOfTag(tag.name);
    GUITextChunkPtr chunk = new GUITextChunk(kind, 0);
    applyAttributes(owner_, *chunk, attributes);
    // Pictures and animations do not depend on a font, so their size is known now. If the source
    // was not found the chunk has become a text without a font, and measure leaves it alone.
    if (kind == Kind::kAnimation || kind == Kind::kImage) GUITextChunk::measure(*chunk);
    paragraph.addChild(chunk);
    return after;
  }

  static void flush(GUITextChunk& paragraph, std::u16string& word) {
    // Several blanks in a row therefore produce no empty words.
    if (word.empty()) return;
    GUITextChunk::addText(paragraph, word);
    word.clear();
  }

  GUIText& owner_;
  std::u16string_view text_;
  bool tagsOn_ = true;
};

// ---- layout ----

bool hasText(const GUITextChunk& chunk) {
  DStringPtr text = chunk.getString();
  return text && text->length() > 0;
}

bool isInline(const GUITextChunk& chunk) {
  return chunk.kind == Kind::kText || chunk.kind == Kind::kAnimation || chunk.kind == Kind::kImage;
}

bool isFloat(const GUITextChunk& chunk) {
  return chunk.kind == Kind::kFloatingAnimation || chunk.kind == Kind::kFloatingImage;
}

GUITextChunk& at(const DVector& children, int32_t index) {
  return *zan::lang::staticCast<GUITextChunk>(children.elementAt(index)).rawGet();
}

// Declared early because ParagraphLayout and this function call each other for nested paragraphs.
int32_t layoutParagraph(GUIText& owner, GUITextChunk& paragraph, int32_t width, int32_t depth);

// Lays out the children of one paragraph, line by line, each line made of runs of chunks
// between alignment switches.
class ParagraphLayout {
 public:
  // The paragraph must have children, as the vector is dereferenced here; layoutParagraph checks
  // that first.
  ParagraphLayout(GUIText& owner, GUITextChunk& paragraph, int32_t width, int32_t depth)
      : owner_(owner), children_(*paragraph.children), width_(width), depth_(depth) {
    base_ = owner.baseFont();
    if (!base_) zan::lang::throwException(zan::lang::kNullPointerException);
    font_ = base_;
    lineHeight_ = font_->getHeight();
    // Measured in the base font, so the gap between words stays the same across font switches.
    space_ = base_->stringWidth(stringOf(kOneBlank));
    // The vertical bits start at 0, which is top: the anchor's vertical part places the whole text
    // in GUIText, not the chunks in a line. Nested paragraphs start from the same anchor, not from
    // the alignment around them.
    align_ = owner.anchor & GUIText::kHorizontalMask;
  }

  int32_t run() {
    // Floats are placed before any line, so one that stands late in the paragraph still narrows
    // the lines from the top.
    placeFloats();
    resetMargins();
    const int32_t count = children_.size();
    while (next_ < count) {
      const Run taken = takeRun();
      placeRun(taken);
      bool breakLine = taken.overflowed || taken.stuck;
      bool paragraph = false;
      if (next_ < count) {
        GUITextChunk& ending = at(children_, next_);
        breakLine = endRun(ending, breakLine, paragraph);
      }
      if (taken.used == 0) resetMargins();
      // The line must be closed before a nested paragraph is placed, as that paragraph starts at
      // the new line top.
      if (breakLine) breakTheLine();
      if (paragraph) placeParagraph(at(children_, next_++));
    }
    return endedOnBreak_ ? lineTop_ : lineTop_ + lineHeight_;
  }

 private:
  // The children from first up to, but not including, end. The used width counts the gaps between
  // chunks but not one after the last.
  struct Run {
    int32_t first = 0;
    int32_t end = 0;
    int32_t taken = 0;
    int32_t used = 0;
    int32_t available = 0;
    // A chunk did not fit and was left for the next line.
    bool overflowed = false;
    // A chunk that did not fit was taken alone and sticks out.
    bool stuck = false;
  };

  void placeFloats() {
    for (int32_t i = 0; i < children_.size(); ++i) {
      GUITextChunk& chunk = at(children_, i);
      if (!isFloat(chunk)) continue;
      const int32_t side = chunk.flags & GUIText::kHorizontalMask;
      if (side == GUIText::kLeft) {
        chunk.x = 0;
        chunk.y = 0;
        leftMargin_ = chunk.width;
        leftFloatHeight_ = chunk.height;
      } else if (side == GUIText::kRight) {
        // With width 200, a float 40 wide stands at 160 and takes 40 off the right edge of the
        // lines beside it.
        chunk.x = width_ - chunk.width;
        chunk.y = 0;
        rightMargin_ = chunk.width;
        rightFloatHeight_ = chunk.height;
      }
    }
  }

  // Cursor and right edge at the margins of the floats that reach the current line top.
  void resetMargins() {
    // A float 30 high narrows lines whose tops are 0, 12 and 24, while the line at 36 starts at
    // the edge again. Without a float the margin is 0, so the comparison has no effect.
    cursor_ = lineTop_ <= leftFloatHeight_ ? leftMargin_ : 0;
    rightEdge_ = width_ - (lineTop_ <= rightFloatHeight_ ? rightMargin_ : 0);
  }

  // Takes chunks while they fit. With 100 available, a gap of 4 and words of 40, 30 and 40, two
  // are taken and 22 is left, too little for the third; removing the last gap makes used 74 and
  // available 26.
  Run takeRun() {
    Run taken;
    taken.first = next_;
    taken.available = rightEdge_ - cursor_;
    for (; next_ < children_.size(); ++next_) {
      GUITextChunk& chunk = at(children_, next_);
      if (chunk.kind == Kind::kFont) {
        switchFont(chunk);
        ++taken.taken;
        continue;
      }
      if (!isInline(chunk)) break;
      if (chunk.kind == Kind::kText) {
        // A text chunk without text shows nothing and takes no room.
        if (!hasText(chunk)) continue;
        // A word keeps its first measurement, so a layout for another width uses the same font and
        // size again.
        if (chunk.width <= 0 || chunk.height <= 0) {
          chunk.font = font_;
          GUITextChunk::measure(chunk);
        }
      }
      if (chunk.width > taken.available) {
        // A chunk wider than an empty run is taken anyway. Leaving it would keep next_ in place,
        // and the loop in run would not end.
        if (taken.taken == 0) {
          ++taken.taken;
          ++next_;
          taken.stuck = true;
        } else {
          taken.overflowed = true;
        }
        break;
      }
      ++taken.taken;
      taken.available -= chunk.width + space_;
      taken.used += chunk.width + space_;
      lineHeight_ = std::max(lineHeight_, chunk.height);
    }
    taken.end = next_;
    // Each chunk added a gap after itself, and the last one needs none.
    if (taken.used > 0) {
      taken.used -= space_;
      taken.available += space_;
    }
    if (taken.taken > 0) endedOnBreak_ = false;
    return taken;
  }

  void placeRun(const Run& taken) {
    int32_t start = cursor_;
    int32_t gap = space_;
    switch (align_ & GUIText::kHorizontalMask) {
      case GUIText::kLeft:
        cursor_ += taken.used;
        break;
      case GUIText::kRight:
        // Moving the right edge inwards keeps a later run on this line from covering this one.
        rightEdge_ -= taken.used;
        start = rightEdge_;
        break;
      case GUIText::kCenter:
        // With cursor 0, right edge 100 and 40 used, the run starts at 30 and the cursor moves to
        // 70.
        start = (rightEdge_ - taken.used + cursor_) >> 1;
        cursor_ = start + taken.used;
        break;
      default:  // justify
        // Only a run cut off by a chunk that did not fit is stretched, so a paragraph's last line
        // keeps normal gaps. Words of 40 and 30 with 26 left and a gap of 4 get 4 + 26 / 1 = 30
        // between them, which fills 100.
        if (taken.overflowed && taken.taken >= 2)
          gap = space_ + taken.available / (taken.taken - 1);
        // The next run of the same line follows this one, as in left alignment.
        cursor_ += taken.used;
        break;
    }
    int32_t position = start;
    for (int32_t i = taken.first; i < taken.end; ++i) {
      GUITextChunk& chunk = at(children_, i);
      if (!isInline(chunk)) continue;
      chunk.x = position;
      chunk.y = verticalPosition(chunk);
      // Must match the test in takeRun, which counted no width for such a chunk.
      if (chunk.kind == Kind::kText && !hasText(chunk)) continue;
      position += chunk.width + gap;
    }
  }

  int32_t verticalPosition(const GUITextChunk& chunk) const {
    switch (align_ & GUIText::kVerticalMask) {
      case GUIText::kTop:
        return lineTop_;
      case GUIText::kBottom:
        return lineTop_ + lineHeight_ - chunk.height;
      case GUIText::kVCenter:
        return lineTop_ + ((lineHeight_ - chunk.height) >> 1);
      default:
        return 0;
    }
  }

  // Acts on the chunk that ended a run; answers whether the line breaks. Chunks that start the
  // next line and paragraphs stay for the caller.
  bool endRun(GUITextChunk& ending, bool breakLine, bool& paragraph) {
    switch (ending.kind) {
      case Kind::kAlign:
        // Replaces the horizontal bits and keeps the vertical ones: bottom (4) followed by a
        // switch to right (1) gives 5. The line goes on, so one line can hold runs of different
        // alignment.
        align_ = (align_ & ~GUIText::kHorizontalMask) | (ending.flags & GUIText::kHorizontalMask);
        ++next_;
        return breakLine;
      case Kind::kVAlign:
        align_ = (align_ & ~GUIText::kVerticalMask) | (ending.flags & GUIText::kVerticalMask);
        ++next_;
        return breakLine;
      case Kind::kFloatingAnimation:
      case Kind::kFloatingImage:
        ++next_;
        return breakLine;
      // Reached when a font follows a chunk that was too wide, since takeRun otherwise consumes
      // font chunks itself.
      case Kind::kFont:
        switchFont(ending);
        ++next_;
        return breakLine;
      case Kind::kLineBreak:
        ++next_;
        return true;
      case Kind::kParagraph:
        // next_ stays on the paragraph, because run places it after breaking the line and steps
        // past it then.
        paragraph = true;
        return true;
      default:
        // An inline chunk that did not fit, or one after a chunk that sticks out, begins the next
        // line.
        return true;
    }
  }

  void switchFont(const GUITextChunk& chunk) {
    ImageFontPtr chosen = zan::lang::dynamicCast<ImageFont>(chunk.object);
    // A missing object means the base font, not the font used before the switch.
    font_ = chosen ? chosen : base_;
  }

  void breakTheLine() {
    lineTop_ += lineHeight_;
    // The new line starts at the current font's height and grows with taller chunks.
    lineHeight_ = font_->getHeight();
    resetMargins();
    endedOnBreak_ = true;
  }

  void placeParagraph(GUITextChunk& nested) {
    nested.x = 0;
    nested.y = lineTop_;
    // The nested paragraph gets the full width, without the margins of this paragraph's floats,
    // and its height moves the line top down.
    lineTop_ += layoutParagraph(owner_, nested, width_, depth_ + 1);
    resetMargins();
    endedOnBreak_ = false;
  }

  GUIText& owner_;
  const DVector& children_;
  const int32_t width_;
  const int32_t depth_;
  ImageFontPtr base_;
  ImageFontPtr font_;
  int32_t next_ = 0;
  int32_t lineTop_ = 0;
  int32_t lineHeight_ = 0;
  int32_t space_ = 0;
  int32_t align_ = 0;
  // The free part of the current line lies between cursor_ and rightEdge_; placed runs shrink it
  // from either side.
  int32_t cursor_ = 0;
  int32_t rightEdge_ = 0;
  int32_t leftMargin_ = 0;
  int32_t leftFloatHeight_ = 0;
  int32_t rightMargin_ = 0;
  int32_t rightFloatHeight_ = 0;
  bool endedOnBreak_ = false;
};

int32_t layoutParagraph(GUIText& owner, GUITextChunk& paragraph, int32_t width, int32_t depth) {
  // Checked before the child count, so a missing font throws even for an empty paragraph.
  if (!owner.baseFont()) zan::lang::throwException(zan::lang::kNullPointerException);
  if (paragraph.childCount() == 0 || depth >= GUITextChunk::kMaxDepth) return 0;
  return ParagraphLayout(owner, paragraph, width, depth).run();
}

void drawParagraph(GUIText& owner, const DGraphicsPtr& graphics, GUITextChunk& paragraph, int32_t x,
                   int32_t y, int32_t depth) {
  if (depth >= GUITextChunk::kMaxDepth) return;
  for (int32_t i = 0; i < paragraph.childCount(); ++i) {
    GUITextChunk& chunk = at(*paragraph.children, i);
    // Positions are relative to the enclosing paragraph, so a nested one can move without touching
    // its children.
    const int32_t left = x + chunk.x;
    const int32_t top = y + chunk.y;
    if (chunk.kind == Kind::kParagraph) {
      drawParagraph(owner, graphics, chunk, left, top, depth + 1);
    } else if (chunk.kind == Kind::kText) {
      DStringPtr text = chunk.getString();
      // A chunk gets its font in layout, so a text that was never laid out draws nothing here.
      if (chunk.font && text) chunk.font->drawString(graphics, text, left, top, 0);
    } else if (isAnimation(chunk.kind)) {
      zan::lang::staticCast<GUIAnimation>(chunk.object)
          ->drawAndAdvance(graphics, left, top, kNoConditions, kNoMirror);
    } else if (isPicture(chunk.kind)) {
      graphics->drawImage(zan::lang::staticCast<DImage>(chunk.object), left, top, 0);
    }
  }
}

}  // namespace

GUITextChunk::GUITextChunk(int32_t kind, int32_t flags) : kind(kind), flags(flags) {}

void GUITextChunk::addChild(GUITextChunkPtr chunk) {
  // Created with the first child; chunks without children keep a null vector, so childCount must
  // be asked before it is dereferenced.
  if (!children) children = new DVector();
  children->addElement(std::move(chunk));
}

GUITextChunkPtr GUITextChunk::childAt(int32_t index) const {
  if (!children) zan::lang::throwException(zan::lang::kArrayIndexOutOfBoundsException);
  return zan::lang::staticCast<GUITextChunk>(children->elementAt(index));
}

DStringPtr GUITextChunk::getString() const {
  // The object field holds a string, font, picture or animation depending on the kind, and only a
  // text's object is read as a string.
  if (kind != Kind::kText) return nullptr;
  return zan::lang::dynamicCast<DString>(object);
}

int32_t GUITextChunk::parseMarkup(GUIText& owner, GUITextChunk& paragraph, DStringPtr text,
                                  int32_t start) {
  const std::u16string_view units = text->view();
  // A start outside the text reads nothing and answers the length, as if the end had been reached.
  if (start < 0 || static_cast<size_t>(start) >= units.size()) return text->length();
  MarkupReader reader(owner, units);
  return static_cast<int32_t>(reader.read(paragraph, static_cast<size_t>(start), 0));
}

bool GUITextChunk::parseAttributes(GUIText& owner, GUITextChunk& chunk, DStringPtr text,
                                   int32_t index) {
  std::vector<Attribute> attributes;
  // The attributes are read completely before one is applied, so a malformed list leaves the chunk
  // unchanged.
  if (index < 0 || !readAttributes(text->view(), static_cast<size_t>(index), attributes)) {
    return false;
  }
  applyAttributes(owner, chunk, attributes);
  return true;
}

void GUITextChunk::addText(GUITextChunk& parent, std::u16string_view word) {
  GUITextChunkPtr chunk = new GUITextChunk(Kind::kText, 0);
  chunk->object = unescape(word);
  parent.addChild(std::move(chunk));
}

DStringPtr GUITextChunk::unescape(std::u16string_view word) {
  std::u16string units;
  units.reserve(word.size());
  size_t at = 0;
  while (at < word.size()) {
    // Runs on words already cut from the mark-up, so a bracket restored here cannot open a tag.
    // Near the end substr is shorter than the escape and simply does not match.
    if (word.substr(at, kEscapedLess.size()) == kEscapedLess) {
      units.push_back(kTagOpen);
      at += kEscapedLess.size();
    } else {
      units.push_back(word[at++]);
    }
  }
  return new DString(std::move(units));
}

void GUITextChunk::measure(GUITextChunk& chunk) {
  if (chunk.kind == Kind::kText) {
    DStringPtr text = chunk.getString();
    // The size stays as it was, and layout measures the chunk once it has a font.
    if (!chunk.font || !text) return;
    chunk.width = chunk.font->stringWidth(text);
    chunk.height = chunk.font->getHeight();
  } else if (isAnimation(chunk.kind)) {
    const GUIPoint extent = zan::lang::staticCast<GUIAnimation>(chunk.object)->getExtent();
    chunk.width = extent.x;
    chunk.height = extent.y;
  } else if (isPicture(chunk.kind)) {
    DImage& image = *zan::lang::staticCast<DImage>(chunk.object);
    chunk.width = image.getWidth();
    chunk.height = image.getHeight();
  } else {
    return;
  }
  // A float that is aligned neither left nor right keeps this position, as placeFloats sets none
  // for it.
  chunk.x = 0;
  chunk.y = 0;
}

int32_t GUITextChunk::layout(GUIText& owner, GUITextChunk& paragraph, int32_t width) {
  return layoutParagraph(owner, paragraph, width, 0);
}

void GUITextChunk::draw(GUIText& owner, DGraphicsPtr graphics, GUITextChunk& paragraph, int32_t x,
                        int32_t y) {
  drawParagraph(owner, graphics, paragraph, x, y, 0);
}

}  // namespace gamelib
