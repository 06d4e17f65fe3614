// The mark-up language read into chunk trees (every tag, attribute and malformed form) and the
// layout of those trees for given widths: wrapping, fonts, alignment, inline and floating
// pictures, paragraphs and tokens. Fonts are solid boxes: with the base font every character is
// 6 wide (spacing included), a blank 4, a line 10 high; the "big" font has 10, 8 and 20.
#include <gtest/gtest.h>

#include <string>

#include "GUIAnimation.h"
#include "GUIEngine.h"
#include "GUIText.h"
#include "GUITextChunk.h"
#include "gamelib/support/MarkupFixtures.h"
#include "win/lang/DInteger.h"

namespace {

using namespace markup_test;
using gamelib::GUIEngine;
using gamelib::GUITextChunkPtr;
using gamelib::GUITextPtr;

class MarkupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine is shared by the whole process, so anything an earlier test registered is dropped
    // before the names are set up. Names are found in any case: %name% reaches %NAME% and SPIN
    // reaches spin.
    GUIEngine::shutdown();
    GUIEngine::getInstance()->setDefaultFont(smallFont());
    GUIEngine::getInstance()->setObject(text(u"%NAME%"), text(u"Ann"));
    // A number is registered so that a token can name something that is not a string.
    GUIEngine::getInstance()->setObject(text(u"num"), new zan::lang::DInteger(7));
    GUIEngine::getInstance()->setObject(text(u"big"), big);
    // The picture is lower than a base line of 10, the animation below, at 12, is higher; the
    // layout cases need both.
    GUIEngine::getInstance()->setObject(text(u"pic"), solidImage(8, 6, 0x00FF00));
    GUIEngine::getInstance()->setObject(text(u"spin"),
                                        new gamelib::GUIAnimation(solidImage(7, 12, 0x00FF00)));
  }
  void TearDown() override { GUIEngine::shutdown(); }

  // Anchor and line breaks are set before validate because parsing depends on them: one supplies
  // the default alignment, the other decides whether a LF becomes a break. Nothing is laid out
  // yet; that takes getHeight with a width.
  GUITextPtr textOf(std::u16string_view markup, int32_t anchor = 0, uint8_t lineBreaks = 0) {
    GUITextPtr result = new GUIText();
    result->anchor = anchor;
    result->lineBreaks = lineBreaks;
    result->setText(text(markup));
    result->validate();
    return result;
  }

  std::string treeOf(std::u16string_view markup, int32_t anchor = 0, uint8_t lineBreaks = 0) {
    GUITextPtr parsed = textOf(markup, anchor, lineBreaks);
    // The second font is passed along so the description can tell it from the base font, as F:big
    // and F:base.
    return describeTree(*parsed->getRoot(), big);
  }

  // Created with the fixture object, before SetUp runs, which registers it under the name "big".
  ImageFontPtr big = bigFont();
};

// In the expected tree T is a text, BR a break, P{} a paragraph with its content, AL and VA
// alignment switches with their value, F a font switch. IMG and ANIM are inline pictures, FIMG and
// FANIM floating ones with their alignment. "T:-" is a text that shows nothing.
struct ParseCase {
  const char* what;
  std::u16string_view markup;
  const char* tree;
  uint8_t lineBreaks = 0;
  int32_t anchor = 0;
};

TEST_F(MarkupTest, ReadsWordsTagsAndAttributes) {
  // Alignment values are 0 left, 1 right, 2 centre and 3 justify for AL; for VA 4 is bottom and 8
  // is centre. Names that cannot be resolved become the text of the name, so a mistake in the
  // mark-up shows on screen instead of vanishing.
  const ParseCase cases[] = {
      {"blanks and LFs only separate", u"ab  cd\n\nef ", "T:ab T:cd T:ef"},
      {"a LF breaks with line breaks on", u"ab\ncd", "T:ab BR T:cd", 1},
      {"only &lt; is an escape", u"a&lt;b &amp; &lt &lt;&lt;", "T:a<b T:&amp; T:&lt T:<<"},
      {"other units belong to words", u"a\tb\rc", "T:a\tb\rc"},
      {"br in any case", u"a<BR>b<br >c", "T:a BR T:b BR T:c"},
      {"br with a slash is unknown", u"a<br/>b", "T:a T:b"},
      {"br reads no attributes", u"a<br x>b", "T:a BR T:b"},
      {"unknown tags read no attributes", u"a<b x>c", "T:a T:c"},
      {"a top-level closing tag drops the rest", u"x</p>y z", "T:x"},
      {"any closing name ends the text", u"<i>a</i>b", "T:a"},
      {"nested paragraphs", u"<p>a<P>b</x>c</p>d", "P{T:a P{T:b} T:c} T:d"},
      {"a p without closing tag", u"a<p>b c", "T:a P{T:b T:c}"},
      {"horizontal alignment", u"<align align=right>a", "AL:1 T:a"},
      {"alignment names in any case",
       u"<align align=LEFT><align align=Center><align align=justify><align align=top>",
       "AL:0 AL:2 AL:3 AL:0"},
      {"an unknown value keeps the flags", u"<align align=bogus>", "AL:0"},
      {"vertical alignment", u"<valign align=bottom><valign align=vcenter>", "VA:4 VA:8"},
      {"default is the whole anchor word", u"<valign align=default>", "VA:10", 0, 10},
      {"a token names a string", u"<token token=%name%>", "T:Ann"},
      {"a token naming nothing shows its value", u"<token token=unknown>", "T:unknown"},
      {"a token without its attribute shows nothing", u"<token>", "T:-"},
      {"a token naming a non-string shows nothing", u"<token token=num>", "T:-"},
      {"a token attribute makes any known tag a text", u"<align token=%NAME%>", "T:Ann"},
      {"a token paragraph keeps its content", u"<p token=%name%>in</p>out", "T:Ann{T:in} T:out"},
      {"font switches", u"<font face=big>a<font face=DEFAULT>b", "F:big T:a F:base T:b"},
      {"a face naming nothing is the base font", u"<font face=nothing>", "F:base"},
      {"a face naming a non-font is the base font", u"<font face=pic>", "F:base"},
      {"a picture", u"<img src=pic>", "IMG"},
      {"a picture not found shows its name", u"<img src=Nothing>", "T:Nothing"},
      {"a picture naming a non-image shows its name", u"<img src=big>", "T:big"},
      {"a picture without source shows nothing", u"<img>", "T:-"},
      {"a value may hold =", u"<img src=a=b>", "T:a=b"},
      {"an aligned picture floats", u"<img src=pic align=right>", "FIMG:1"},
      {"whatever the value", u"<img align=x src=pic>", "FIMG:0"},
      {"an animation", u"<anim src=spin>", "ANIM"},
      {"an aligned animation floats", u"<anim align=right src=SPIN>", "FANIM:1"},
      {"an animation not found shows its name", u"<anim src=spun align=left>", "T:spun"},
      {"a picture is no animation", u"<anim src=pic>", "T:pic"},
      {"an animation is no picture", u"<img src=spin>", "T:spin"},
      {"other attributes are ignored", u"<img alt=x src=pic>", "IMG"},
      {"blanks between attributes", u"<img   src=pic   align=left  >", "FIMG:0"},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(treeOf(c.markup, c.anchor, c.lineBreaks), c.tree) << c.what;
  }
}

// A tag that cannot be read turns the rest of the text, from its "<", into plain words.
TEST_F(MarkupTest, MalformedTagsShowTheRestAsText) {
  // Chunks read before the bad tag stay as they are. From its "<" on, blanks still separate words
  // and &lt; still counts, but no later tag is recognised, not even a closing one: in "<p>a <p b>
  // c</p>d" the "c</p>d" is one word inside the open paragraph.
  const ParseCase cases[] = {
      {"no end of the tag name", u"a <b", "T:a T:<b"},
      {"no end of the tag", u"a <p b=c", "T:a T:<p T:b=c"},
      {"an empty name", u"a <> b", "T:a T:<> T:b"},
      {"a blank after <", u"a < p> b", "T:a T:< T:p> T:b"},
      {"an attribute without =", u"a <p x> b", "T:a T:<p T:x> T:b"},
      {"an attribute without = after good ones", u"<img src=pic title> b",
       "T:<img T:src=pic T:title> T:b"},
      {"later tags are words too", u"a <p y>z <br> </p>", "T:a T:<p T:y>z T:<br> T:</p>"},
      {"inside a paragraph", u"<p>a <x", "P{T:a T:<x}"},
      {"the rest stays in the paragraph", u"<p>a <p b> c</p>d", "P{T:a T:<p T:b> T:c</p>d}"},
      {"escapes still count", u"<q &lt;", "T:<q T:<"},
      {"line breaks still count", u"a <b\nc", "T:a T:<b BR T:c", 1},
      {"a lone <", u"<", "T:<"},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(treeOf(c.markup, c.anchor, c.lineBreaks), c.tree) << c.what;
  }
}

TEST_F(MarkupTest, NestingIsCapped) {
  std::u16string markup;
  // More opening tags than the cap allows. Those beyond it add no paragraph, yet the text after
  // them must still arrive, in the deepest one.
  for (int i = 0; i < 40; ++i) markup += u"<p>";
  markup += u"z";
  GUITextPtr parsed = textOf(markup);
  int32_t depth = 0;
  GUITextChunkPtr chunk = parsed->getRoot();
  // Goes down while the single child is a paragraph. The root takes one level of the cap, hence
  // kMaxDepth - 1 below.
  while (chunk->childCount() == 1 && chunk->childAt(0)->kind == GUITextChunkKind::kParagraph) {
    chunk = chunk->childAt(0);
    ++depth;
  }
  EXPECT_EQ(depth, GUITextChunk::kMaxDepth - 1);
  EXPECT_EQ(describeTree(*chunk, big), "T:z");
  // Each paragraph starts a line down and, being last in its parent, leaves another line after it,
  // so every level adds 20 to the 10 of the word. The 31 is written out and has to change together
  // with kMaxDepth.
  EXPECT_EQ(parsed->getHeight(100), 10 * (GUITextChunk::kMaxDepth - 1) + 10 + 10 * 31);
}

TEST_F(MarkupTest, ParseAnswersWhereReadingStopped) {
  GUITextPtr owner = new GUIText();
  GUITextChunkPtr paragraph = new GUITextChunk(GUITextChunkKind::kParagraph, 0);
  // Reading stops just past the closing tag: two letters and four characters of tag make 6. The
  // other calls reach the end of the text, the malformed tag too because its rest is read as
  // words. A start beyond the end gives the length. The paragraph is shared by the calls since
  // only the results are compared.
  EXPECT_EQ(GUITextChunk::parseMarkup(*owner, *paragraph, text(u"ab</p>cd"), 0), 6);
  EXPECT_EQ(GUITextChunk::parseMarkup(*owner, *paragraph, text(u"ab cd"), 0), 5);
  EXPECT_EQ(GUITextChunk::parseMarkup(*owner, *paragraph, text(u"ab <x"), 0), 5);
  EXPECT_EQ(GUITextChunk::parseMarkup(*owner, *paragraph, text(u"ab"), 7), 2);
}

TEST_F(MarkupTest, ObjectsOfTheTextComeBeforeTheEngines) {
  GUITextPtr own = textOf(u"<token token=%Name%> <token token=gone>");
  own->setObject(text(u"%NAME%"), text(u"Bob"));
  own->setObject(text(u"gone"), text(u"here"));
  // The first parse in textOf ran before the text had objects of its own, so it has to be
  // validated again for them to count.
  own->validate();
  EXPECT_EQ(describeTree(*own->getRoot(), big), "T:Bob T:here");
  // Setting null takes the text's own entry away, and the lookup falls through to the engine's
  // "Ann" again. The name matches in any case here as well.
  own->setObject(text(u"%name%"), nullptr);
  own->validate();
  EXPECT_EQ(describeTree(*own->getRoot(), big), "T:Ann T:here");
  // The result counts from the start of the text, not from the given start position: searching
  // from 4 finds ">" at 5.
  EXPECT_EQ(GUIText::indexOfAny(text(u"ab <c>"), 0, u"<>"), 3);
  EXPECT_EQ(GUIText::indexOfAny(text(u"ab <c>"), 4, u"<>"), 5);
  EXPECT_EQ(GUIText::indexOfAny(text(u"ab"), 0, u"<>"), -1);
}

// Each expected item is written as name@x,y. Items inside a paragraph count from the paragraph's
// corner, so P@0,10{ab@0,0} puts "ab" at height 10 of the text.
struct LayoutCase {
  const char* what;
  std::u16string_view markup;
  int32_t width;
  const char* layout;
  int32_t height;
  int32_t anchor = 0;
  uint8_t lineBreaks = 0;
};

constexpr int32_t kLeft = GUIText::kLeft;
constexpr int32_t kRight = GUIText::kRight;
constexpr int32_t kCenter = GUIText::kCenter;
constexpr int32_t kJustify = GUIText::kJustify;

TEST_F(MarkupTest, LaysOutLinesForAWidth) {
  // "aa" is 2 x 6 = 12 wide and the next word starts at 12 + 4 = 16, so "aa bb" takes 28. In width
  // 100 that leaves 72 on the left for right and 36 for centre. Justified in width 40, the spare
  // 12 goes into the gap and moves "bb" to 28. The gap stays 4, the base font's blank, after a
  // switch to the big font too. Words split by an alignment switch get no gap. A float does not
  // raise the text: the floating animation is 12 high, the height stays 10.
  const LayoutCase cases[] = {
      {"words one space apart", u"ab  cd\nef", 100, "ab@0,0 cd@16,0 ef@32,0", 10},
      {"a LF breaks when on", u"ab  cd\nef", 100, "ab@0,0 cd@16,0 ef@0,10", 20, kLeft, 1},
      {"two LFs make an empty line", u"ab\n\ncd", 100, "ab@0,0 cd@0,20", 30, kLeft, 1},
      {"wraps where a word does not fit", u"aa bb cc", 30, "aa@0,0 bb@16,0 cc@0,10", 20},
      {"a word exactly filling the line fits", u"aa bb", 28, "aa@0,0 bb@16,0", 10},
      {"a wide word stands alone and sticks out", u"aaaaaaaaaa b", 30, "aaaaaaaaaa@0,0 b@0,10", 20},
      {"a wide word after others starts a line", u"a aaaaaaaaaa b", 30,
       "a@0,0 aaaaaaaaaa@0,10 b@0,20", 30},
      {"one wide word is one line", u"aaaaaaaaaa", 30, "aaaaaaaaaa@0,0", 10},
      {"a break after a wide word breaks once", u"aaaaaaaaaa<br>b", 30, "aaaaaaaaaa@0,0 b@0,10",
       20},
      {"an alignment switch after a wide word breaks once", u"aaaaaaaaaa<align align=right>b", 30,
       "aaaaaaaaaa@0,0 b@24,10", 20},
      {"a trailing break adds no line", u"ab<br>", 100, "ab@0,0", 10},
      {"right", u"ab cd", 100, "ab@72,0 cd@88,0", 10, kRight},
      {"centre", u"ab cd", 100, "ab@36,0 cd@52,0", 10, kCenter},
      {"centre of each line", u"aa bb cc", 30, "aa@1,0 bb@17,0 cc@9,10", 20, kCenter},
      {"justify stretches wrapped lines", u"aa bb cc dd", 40, "aa@0,0 bb@28,0 cc@0,10 dd@16,10", 20,
       kJustify},
      {"justify keeps lines ended by a break", u"aa bb<br>cc", 100, "aa@0,0 bb@16,0 cc@0,10", 20,
       kJustify},
      {"justify keeps a wrapped single word", u"aaaaa bbbbb", 40, "aaaaa@0,0 bbbbb@0,10", 20,
       kJustify},
      {"justify runs split by a switch follow each other", u"aa<align align=justify>bb cc", 100,
       "aa@0,0 bb@12,0 cc@28,0", 10, kJustify},
      {"a switch mid-line", u"aa<align align=right>bb", 100, "aa@0,0 bb@88,0", 10},
      {"left after left follows on", u"aa<align align=left>bb", 100, "aa@0,0 bb@12,0", 10},
      {"alignment from the tag", u"<align align=center>ab", 100, "ab@44,0", 10},
      {"default alignment is the anchor's", u"<align align=left>a<align align=default>b", 100,
       "a@0,0 b@94,0", 10, kRight},
      {"a font switch raises the line", u"a<font face=big>b c", 100, "a@0,0 b@10,0 c@24,0", 20},
      {"the switched font stays for the next line", u"a<font face=big>b c", 20,
       "a@0,0 b@10,0 c@0,20", 40},
      {"back to the base font", u"<font face=big>a<font face=default>b", 100, "a@0,0 b@14,0", 20},
      {"bottom alignment in the line", u"<valign align=bottom>a<font face=big>b", 100,
       "a@0,10 b@10,0", 20},
      {"vertical centre in the line", u"<valign align=vcenter>a<font face=big>b", 100,
       "a@0,5 b@10,0", 20},
      {"both vertical bits give 0", u"<valign align=default>aa bb", 20, "aa@0,0 bb@0,0", 20, 12},
      {"an inline picture", u"a <img src=pic> b", 100, "a@0,0 IMG@10,0 b@22,0", 10},
      {"an inline animation raises the line", u"a <anim src=spin> b", 100, "a@0,0 IMG@10,0 b@21,0",
       12},
      {"a floating animation", u"<anim src=spin align=left>ab", 100, "FIMG@0,0 ab@7,0", 10},
      {"a picture not found is its name", u"<img src=xy>", 100, "xy@0,0", 10},
      {"a right float narrows the lines beside it", u"<img src=pic align=right>aa bb cc dd", 40,
       "FIMG@32,0 aa@0,0 bb@16,0 cc@0,10 dd@16,10", 20},
      {"a left float", u"<img src=pic align=left>aa bb cc", 40, "FIMG@0,0 aa@8,0 bb@24,0 cc@0,10",
       20},
      {"a centred float stays put without margins", u"<img src=pic align=center>aa", 40,
       "FIMG@0,0 aa@0,0", 10},
      {"a paragraph first starts a line down", u"<p>ab</p>cd", 100, "P@0,10{ab@0,0} cd@0,20", 30},
      {"text after a paragraph starts a new line", u"ab<p>cd</p>ef", 100,
       "ab@0,0 P@0,10{cd@0,0} ef@0,20", 30},
      {"a paragraph last", u"ab<p>cd", 100, "ab@0,0 P@0,10{cd@0,0}", 30},
      {"an empty paragraph", u"<p></p>ab", 100, "P@0,10{} ab@0,10", 20},
      {"paragraphs start again from the anchor", u"<align align=left><p>ab</p>", 100,
       "P@0,10{ab@88,0}", 30, kRight},
      {"a token", u"<token token=%name%> x", 100, "Ann@0,0 x@22,0", 10},
      {"an empty token takes no room", u"a<token>b", 100, "a@0,0 b@10,0", 10},
      {"a token paragraph is one word", u"<p token=%name%>in</p>x", 100, "Ann@0,0 x@22,0", 10},
      {"an empty text", u"", 100, "", 0},
      {"only blanks", u"   ", 100, "", 0},
  };
  for (const LayoutCase& c : cases) {
    GUITextPtr laid = textOf(c.markup, c.anchor, c.lineBreaks);
    // Asking for the height lays the tree out for that width and stores the positions, so it has
    // to come before the description of the layout.
    EXPECT_EQ(laid->getHeight(c.width), c.height) << c.what;
    EXPECT_EQ(describeLayout(*laid->getRoot()), c.layout) << c.what;
  }
}

TEST_F(MarkupTest, LinesBesideAFloatEndShortUpToItsHeight) {
  // A float 10 high: the second line's top (10) is not greater, so it is still narrowed.
  GUIEngine::getInstance()->setObject(text(u"tall"), solidImage(8, 10, 0x00FF00));
  GUITextPtr laid = textOf(u"<img src=tall align=right>aa bb cc dd ee ff gg", kLeft);
  EXPECT_EQ(laid->getHeight(44), 30);
  // Beside the float 44 - 8 = 36 is free. "aa bb" needs 28 and a third word would end at 44, so
  // the first two lines hold two words each. The line at 20 has the full width and "gg" ends
  // exactly at 44.
  EXPECT_EQ(describeLayout(*laid->getRoot()),
            "FIMG@36,0 aa@0,0 bb@16,0 cc@0,10 dd@16,10 ee@0,20 ff@16,20 gg@32,20");
}

TEST_F(MarkupTest, WordsKeepTheirSizeAcrossLayouts) {
  GUITextPtr laid = textOf(u"ab cd");
  EXPECT_EQ(laid->getHeight(100), 10);
  // Child 0 is "ab", so this is "cd", 2 x 6 = 12 wide. The chunk is kept to be compared after the
  // next layout.
  const GUITextChunkPtr word = laid->getRoot()->childAt(1);
  EXPECT_EQ(word->width, 12);
  EXPECT_EQ(laid->getHeight(20), 20);
  // The same object, not an equal one: a new width arranges the existing chunks again without
  // parsing. At width 20 "cd" would end at 28, so it wraps.
  EXPECT_EQ(laid->getRoot()->childAt(1), word);
  EXPECT_EQ(describeLayout(*laid->getRoot()), "ab@0,0 cd@0,10");
  // Another base font parses again, so the words are measured again.
  laid->setFont(big);
  EXPECT_EQ(laid->getHeight(100), 20);
  // Two characters of the big font at 10 each.
  EXPECT_EQ(laid->getRoot()->childAt(1)->width, 20);
}

}  // namespace
