/*
 * Checks the pictures, image sets and fonts of one screen layout against the sizes the layout
 * needs, and checks that the loaded fonts can draw the texts shown. checkMediaContents builds a
 * MediaCheck and runs it once; findings go to Diagnostics, prefixed with the layout's name, and
 * checking goes on after them where it can. Pictures are decoded on first use and cached, while
 * fonts must be loaded before the size, keyboard and text checks, which look them up. Media that
 * cannot be found are mostly skipped without an error. The free functions below the class hold no
 * state: they cut a font strip into glyph shapes, compare those shapes, and split marked-up text
 * into runs per font.
 */
#include "MediaCheck.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "FontFile.h"
#include "ImageSetFile.h"
#include "Picture.h"
#include "SourceError.h"
#include "Utf.h"

namespace sbtools {
namespace {

constexpr const char* kImageExtensions[] = {".png", ".jpg"};
constexpr const char* kImageSetSuffix = ".bin";
constexpr char16_t kBlank = u' ';
// textRuns puts these in place of a token tag, so the font in force there must be able to draw
// every digit and the minus sign.
constexpr const char16_t* kTokenCharacters = u"0123456789-";
// The smallest cell whose eighth is still a whole pixel: 8 / 8 = 1.
constexpr int kMinCell = 8;
constexpr int kScoreDigits = 6;
constexpr int kKeyboardColumns = 6;
constexpr int kKeyboardRows = 5;
constexpr int kKeyboardPadding = 4;      // a key is as wide as " OK " plus this
constexpr int kKeyboardTextMargin = 13;  // the typed line below the keys, beyond the font height
constexpr const char* kKeyboardFont = "game";  // the font of the name entry's keys
// Letters of the name entry and what a player takes them for, and the feature, in touching
// pixels, that must tell them apart there ("Q" with a tail of two pixels reads as "0").
constexpr std::pair<char16_t, char16_t> kNameEntryLookalikes[] = {{u'Q', u'0'}};
// Stricter than kDistinctFeature, which is the limit for every other pair of letters and digits.
constexpr int kNameEntryFeature = 4;
constexpr int kTextTag = 0;  // tag id of a widget's text and a slider's track

// Texts the game draws itself, by font (the board, the keyboard, the key-binding screen).
const std::map<std::string, std::vector<std::u16string>> kProgramTexts = {
    {"menu_red", {u"GAME OVER", u"LEVEL COMPLETE", u"SCORE 0123456789"}},
    {"score", {u"0123456789"}},
    {"menu", {u"0123456789"}},
    {"game",
     {u"ABCDEFGHIJKLMNOPQRSTUVWXYZ- ", u"OK", u"<-", u"W", u"?", u"KEY -0123456789",
      u"Backspace Tab Clear Enter Shift Ctrl Alt Pause Caps Lock Esc Spacebar Page Up Down End "
      u"Home Left Right Insert Delete Win L R App Numpad Num* Num+ Num- Num. Num/ F1 F12 Scroll "
      u"Soft Action # *"}},
};

// Which texts each screen draws in which font; every other key is drawn by menu buttons, soft
// keys and labels in the GUI's default font, "menu".
const std::map<std::string, std::vector<std::string>> kKeyFonts = {
    {"ENABLE_SOUND", {"game"}},
    {"EXIT_GAME", {"game"}},
    {"TERMINATE_CURRENT_GAME", {"game"}},
    {"ASK_NEW_CONTINUE", {"game"}},
    {"LEVEL_UNAVAILABLE", {"game"}},
    {"ABOUT_INFO", {"game"}},
    {"HELP_STR", {"game"}},
    {"TIPS1_LINES", {"game"}},
    {"TIPS1_BLOCKS", {"game"}},
    {"TIPS2", {"game"}},
    {"TIPS3_SCORE", {"game"}},
    {"TIPS3_TIME", {"game"}},
    {"TIPS3_NO_GOAL", {"game"}},
    {"MORE_GAME0", {"game"}},
    {"MORE_GAME1", {"game"}},
    {"MORE_GAME2", {"game"}},
    {"CTRL_ACTIONS", {"game"}},
    {"CTRL_DEFAULT", {"game"}},
    {"EMPTY", {"game"}},       // the name of an empty high-score line
    {"OK", {"menu", "game"}},  // soft key, and a line of the key-binding screen
    {"CANCEL", {"menu", "game"}},
    {"PROGRESS_GAME", {"menu", "menu_red"}},
};

// The keys must be lower case, because textRuns lowers a tag before it looks up the face.
const std::map<std::string, std::string> kFaceFonts = {
    {"%font_menu%", "menu"}, {"%font_menu_red%", "menu_red"}, {"%font_score%", "score"}};

// Gives the code unit as at least four upper-case hex digits: 0xE9 becomes "U+00E9". The width is
// set after the prefix because it applies only to the next output, and the cast makes the stream
// print a number.
std::string hex(char16_t unit) {
  std::ostringstream out;
  out << "U+" << std::hex << std::uppercase;
  out.width(4);
  out.fill('0');
  out << static_cast<int>(unit);
  return out.str();
}

// One font of the resolution as the game loads it.
struct LoadedFont {
  sbmedia::FontMeasure measure;
  // Taken from part 0; loadFont reports any later part with another height.
  int height = 0;
};

// Keeps references to the context and the diagnostics, so both must outlive it. The caches belong
// to one context and are never cleared.
class MediaCheck {
 public:
  MediaCheck(const MediaContext& context, Diagnostics& diagnostics)
      : c_(context), d_(diagnostics) {}

  // The three checks after the loop read fonts_, so they cannot move before it: a font that is not
  // loaded yet would be passed over without an error.
  void run() {
    checkImages();
    for (const ManifestMedia& media : c_.manifest.media) {
      if (media.kind == MediaKind::kImageSet) checkImageSet(media);
      if (media.kind == MediaKind::kFont) loadFont(media.name);
    }
    checkFontSizes();
    checkKeyboardPanel();
    checkTexts();
  }

 private:
  void error(const std::string& message) { d_.error(c_.layout.name + ": " + message); }

  const ArchiveEntry* findImage(const std::string& name) {
    return c_.find(
        name, std::vector<std::string>(std::begin(kImageExtensions), std::end(kImageExtensions)));
  }

  // Decodes a picture and checks what the game's loader would make of it.
  const sbmedia::Picture* picture(const std::string& name) {
    // A cached null means an earlier attempt failed. It is returned without a new message, so a
    // broken picture used by several checks is reported once.
    const auto cached = pictures_.find(name);
    if (cached != pictures_.end()) return cached->second.get();
    // The empty slot is made before the lookup and the decoding, so that each early return below
    // leaves a null behind as the record of the failure.
    std::unique_ptr<sbmedia::Picture>& slot = pictures_[name];
    const ArchiveEntry* entry = findImage(name);
    // Absence is not an error here; callers treat null as "nothing to check".
    if (!entry) return nullptr;
    sbmedia::DecodedPicture decoded;
    try {
      decoded = sbmedia::decodePicture(entry->bytes);
    } catch (const std::exception& e) {
      error(entry->name + " does not decode: " + e.what());
      return nullptr;
    }
    if (decoded.alphaBelowOpaque > 0)
      error(entry->name + " has " + std::to_string(decoded.alphaBelowOpaque) +
            " pixels that are not opaque; the game drops alpha, so mark transparency with "
            "0xFF00FF");
    const int fringe = sbmedia::countFringe(decoded.picture);
    if (fringe > 0)
      error(entry->name + " has " + std::to_string(fringe) +
            " pixels close to the key colour 0xFF00FF without being it (a magenta fringe)");
    // JPEG is lossy, so it cannot be relied on to keep the exact key value that marks a
    // transparent pixel.
    if (decoded.jpeg && !decoded.picture.opaque())
      error(entry->name + " is a JPEG with key-coloured pixels: JPEG is for opaque pictures");
    // A picture with one of the flaws above is kept all the same, so that its size and its use as
    // an atlas or font strip are still checked.
    slot = std::make_unique<sbmedia::Picture>(std::move(decoded.picture));
    return slot.get();
  }

  // A width or height of 0 leaves that side free: with 0 and 20, a 7x20 picture passes and a 7x21
  // one is reported as needing "anyx20".
  void expectSize(const std::string& name, const sbmedia::Picture& p, int width, int height) {
    if ((width > 0 && p.width != width) || (height > 0 && p.height != height)) {
      error(name + " is " + std::to_string(p.width) + "x" + std::to_string(p.height) +
            ", the layout needs " + (width > 0 ? std::to_string(width) : std::string("any")) + "x" +
            (height > 0 ? std::to_string(height) : std::string("any")));
    }
  }

  void checkImages() {
    const ScreenLayout& l = c_.layout;
    for (const ManifestMedia& media : c_.manifest.media) {
      if (media.kind != MediaKind::kImage) continue;
      // A brace in the name marks a picture that exists once per language, so each language's own
      // file is decoded. The results are dropped here: the calls are made for the checks inside
      // picture() and to fill the cache.
      if (media.name.find('{') != std::string::npos) {
        for (const std::string& code : c_.languageCodes) picture(expandCode(media.name, code));
      } else {
        picture(media.name);
      }
    }
    if (const auto* p = picture("img/square")) {
      // The shape is tested apart from the layout's cell size: 24x24 passes, 25x25 fails as odd
      // and 6x6 as too small. A picture that breaks both rules gets both errors.
      if (p->width != p->height || p->width % 2 != 0 || p->width < kMinCell)
        error(
            "img/square must be square with an even width of at least 8 (moves advance by half "
            "a cell, decorations by an eighth)");
      expectSize("img/square", *p, l.cell, l.cell);
    }
    if (const auto* p = picture("img/border")) {
      // The width is free as long as it spans a cell; only the height has to match exactly.
      expectSize("img/border", *p, 0, l.border);
      if (p->width < l.cell) error("img/border is narrower than a cell");
    }
    if (const auto* p = picture("img/corner")) expectSize("img/corner", *p, l.border, l.border);
    for (const char* name : {"img/titlel", "img/titlem", "img/titler"}) {
      if (const auto* p = picture(name)) expectSize(name, *p, 0, l.title);
    }
    if (const auto* p = picture("img/back")) expectSize("img/back", *p, l.width, l.height);
    for (const char* name : {"pbar_back", "pbar_sel"}) {
      if (const auto* p = picture(name)) expectSize(name, *p, 0, l.bar);
    }
    // For a 240x320 layout the limits are 240 - 30 = 210 wide and 2240 >> 3 = 280 high; a logo of
    // exactly that size passes.
    if (const auto* p = picture("logo")) {
      // The about box shows it inside a text (W - W/8 wide); the splash above the bottom eighth.
      if (p->width > l.width - (l.width >> 3) || p->height > (7 * l.height) >> 3)
        error("logo does not fit the about box and the splash");
    }
    if (const auto* p = picture("img/fablemill")) {
      if (p->width > l.width || p->height > l.height)
        error("img/fablemill is larger than the screen");
    }
  }

  // --- image sets ------------------------------------------------------------------------------

  void checkImageSet(const ManifestMedia& media) {
    // An image set is two entries under one name, the frame data with the suffix and the atlas
    // picture. Without both there is nothing to compare.
    const ArchiveEntry* entry = c_.find(media.name, {kImageSetSuffix});
    const sbmedia::Picture* atlas = picture(media.name);
    if (!entry || !atlas) return;
    sbmedia::ImageSetFile set;
    try {
      set = sbmedia::decodeImageSet(entry->bytes);
    } catch (const DataError& e) {
      error(entry->name + ": " + e.what());
      return;
    }
    for (size_t i = 0; i < set.frames.size(); ++i) {
      const sbmedia::FrameRect& r = set.frames[i];
      // A frame may end exactly at the atlas edge: x 90 with width 10 fits an atlas 100 wide, x 91
      // does not.
      if (r.x + r.width > atlas->width || r.y + r.height > atlas->height)
        error(entry->name + ": frame " + std::to_string(i) + " lies outside the atlas");
    }
    // The return is needed as well as the error: the checks below index animations by fixed
    // numbers without a bounds test. The manifest's count therefore has to cover animation 76 of
    // img/Game and 16 of img/Menu. Extra animations are accepted.
    if (static_cast<int>(set.animations.size()) < media.animations) {
      error(entry->name + " holds " + std::to_string(set.animations.size()) +
            " animations; the game draws " + std::to_string(media.animations));
      return;
    }
    for (size_t a = 0; a < set.animations.size(); ++a) {
      for (const sbmedia::AnimationFrame& frame : set.animations[a].frames) {
        for (const sbmedia::FramePiece& piece : frame.pieces) {
          if (piece.mirrored)
            error(entry->name + ": animation " + std::to_string(a) +
                  " has a mirrored piece, which the game cannot draw (it has no mirrored atlas)");
        }
      }
    }
    sets_[media.name] = set;
    if (media.name == "img/Game") checkGameSet(set);
    if (media.name == "img/Menu") checkMenuSet(set);
  }

  // Measures the first frame only. The index is not tested, so this may be called only after
  // checkImageSet has compared the number of animations with the manifest.
  sbmedia::Box box(const sbmedia::ImageSetFile& set, int animation) {
    return sbmedia::frameBox(set, set.animations[static_cast<size_t>(animation)], 0);
  }

  int frames(const sbmedia::ImageSetFile& set, int animation) {
    return static_cast<int>(set.animations[static_cast<size_t>(animation)].frames.size());
  }

  // As in expectSize, 0 leaves a side free; callers use that for the length of a time-bar edge and
  // the height of an icon.
  void expectBox(const std::string& what, const sbmedia::Box& b, int width, int height) {
    if ((width > 0 && b.width != width) || (height > 0 && b.height != height))
      error("img/Game " + what + " is " + std::to_string(b.width) + "x" + std::to_string(b.height) +
            ", the layout needs " + std::to_string(width) + " wide" +
            (height > 0 ? " and " + std::to_string(height) + " high" : std::string()));
  }

  // The two sums are twice the distance of the box's centre from the origin. One pixel is allowed
  // because an odd size cannot be centred exactly: -5 to 6 sums to 1 and passes, -4 to 6 sums to 2
  // and fails.
  void expectCentred(const std::string& what, const sbmedia::Box& b) {
    if (std::abs(b.minX + b.right()) > 1 || std::abs(b.minY + b.bottom()) > 1)
      error("img/Game " + what + " is drawn at a cell's centre but is not centred on its origin");
  }

  void checkGameSet(const sbmedia::ImageSetFile& set) {
    const ScreenLayout& l = c_.layout;
    // The first 35 animations are grouped by colour, seven states each. An index is 7 * colour +
    // state, so colour 2 appears in animation 18 and vanishes in 19.
    constexpr int kColours = 5, kStates = 7, kAppear = 4, kVanish = 5;
    for (int colour = 0; colour < kColours; ++colour) {
      for (int state : {kAppear, kVanish}) {
        if (frames(set, kStates * colour + state) < 2)
          error("img/Game animation " + std::to_string(kStates * colour + state) +
                " (appearing or vanishing) needs two frames at least: the game waits for it to "
                "wrap");
      }
      for (int state = 0; state < kStates; ++state) {
        const int a = kStates * colour + state;
        const sbmedia::Box b = box(set, a);
        // Two pixels of excess are tolerated in each direction: with a cell of 24, a box 26 wide
        // passes and one of 27 is reported.
        if (b.width > l.cell + 2 || b.height > l.cell + 2)
          error("img/Game animation " + std::to_string(a) + " is larger than a cell");
      }
    }
    if (frames(set, 36) != frames(set, 37) || frames(set, 36) != frames(set, 38))
      error("img/Game runners 36 to 38 need equal frame counts: they share one frame counter");
    expectCentred("cursor (39)", box(set, 39));
    expectCentred("route dot (76)", box(set, 76));
    // The widest bar is the screen less an end piece on both sides: 240 wide with ends of 6 gives
    // 228. Edges may be longer than this but not shorter.
    const int minEdge = l.width - 2 * l.barEnd;
    for (int phase = 0; phase < 7; ++phase) {
      // Each phase owns four animations in a row, edge, end, end, edge, from 40 up to 67. Phase 2
      // has base 48, so 48 and 51 are its edges and 49 and 50 its ends.
      const int base = 40 + 4 * phase;
      for (int edge : {base, base + 3}) {
        const sbmedia::Box b = box(set, edge);
        expectBox("time-bar edge " + std::to_string(edge), b, 0, l.barEdge);
        if (b.width < minEdge)
          error("img/Game time-bar edge " + std::to_string(edge) +
                " is shorter than the widest time bar");
      }
      expectBox("time-bar end " + std::to_string(base + 1), box(set, base + 1), l.barEnd, 0);
      expectBox("time-bar end " + std::to_string(base + 2), box(set, base + 2), l.barEnd, 0);
    }
    expectBox("rule icon 68", box(set, 68), l.ruleIcon, 0);
    expectBox("rule icon 69", box(set, 69), l.ruleIcon, 0);
    // The height was left free above, so only the upper limit set by the title panel is tested
    // here.
    for (int a : {68, 69}) {
      if (box(set, a).height > l.title) error("img/Game rule icon is taller than the title panel");
    }
    expectBox("menu button (70)", box(set, 70), l.menuButton, l.menuButton);
    for (int a = 71; a <= 75; ++a) {
      expectBox("next-piece icon " + std::to_string(a), box(set, a), l.icon, 0);
      if (box(set, a).height > l.title) error("img/Game next-piece icon is taller than the panel");
    }
  }

  // A tag with no area counts as missing. It stops at the first bad frame, so an animation is
  // reported once however many of its frames lack the tag.
  void expectTextTag(const sbmedia::ImageSetFile& set, int animation) {
    const sbmedia::Animation& a = set.animations[static_cast<size_t>(animation)];
    for (int f = 0; f < static_cast<int>(a.frames.size()); ++f) {
      const auto tag = sbmedia::findTag(a, f, kTextTag);
      if (!tag || tag->width <= 0 || tag->height <= 0) {
        error("img/Menu animation " + std::to_string(animation) +
              " needs a tag 0 in every frame (where the text or the slider's track goes)");
        return;
      }
    }
  }

  void checkMenuSet(const sbmedia::ImageSetFile& set) {
    for (int a : {0, 1, 2, 3, 5}) expectTextTag(set, a);
    // Animation 3 is the reference size; the other button looks must match it in both directions,
    // to the pixel.
    const sbmedia::Box normal = box(set, 3);
    for (int a : {1, 2, 5}) {
      const sbmedia::Box b = box(set, a);
      if (b.width != normal.width || b.height != normal.height)
        error("img/Menu animation " + std::to_string(a) +
              " differs in size from the normal button (3): the list would jump");
    }
    if (box(set, 16).width <= 0) error("img/Menu scroll track (16) has no width");
  }

  // --- fonts -----------------------------------------------------------------------------------

  void loadFont(const std::string& name) {
    // Reads the parts name_0, name_1 and so on until one is absent, gathering the metrics for the
    // text checks and the glyph shapes for the look-alike checks. The font enters fonts_ only if
    // at least one part was read and no metrics failed to decode.
    LoadedFont font;
    std::vector<GlyphInk> inks;
    for (int part = 0; part < sbmedia::kMaxFontParts; ++part) {
      const std::string partName = name + "_" + std::to_string(part);
      const sbmedia::Picture* strip = picture(partName);
      // The metrics entry has the bare part name, while the picture of the same name carries an
      // image extension.
      const ArchiveEntry* metricsEntry = c_.find(partName, {""});
      if (!strip || !metricsEntry) {
        // Both missing is the normal end of the font. One without the other is an error, but the
        // parts read before it are still used.
        if (strip || metricsEntry) error("font part " + partName + " lacks its picture or metrics");
        break;
      }
      sbmedia::FontMetrics metrics;
      try {
        metrics = sbmedia::decodeFontMetrics(metricsEntry->bytes);
      } catch (const DataError& e) {
        error(metricsEntry->name + ": " + e.what());
        // Leaving here keeps the font out of fonts_, so the later checks skip it instead of
        // reporting every character of the unread part as missing.
        return;
      }
      if (metrics.glyphs.size() > sbmedia::kMaxGlyphsPerPart)
        error(metricsEntry->name + " holds more than 127 glyphs");
      // Glyphs lie side by side in the strip with no stored positions; each starts where the
      // widths before it add up to. One wrong width would shift every glyph after it.
      if (metrics.totalWidth() != strip->width)
        error(partName + ": the glyph widths add up to " + std::to_string(metrics.totalWidth()) +
              " but the strip is " + std::to_string(strip->width) + " wide");
      if (part == 0) {
        font.height = strip->height;
        if (metrics.glyphs.empty() || metrics.glyphs[0].character != kBlank)
          error(partName + ": glyph 0 must be the blank, whose width the game gives every blank");
      } else if (strip->height != font.height) {
        error(partName + " is not as high as part 0");
      }
      // The shapes must be cut out before the next line moves the metrics away.
      for (GlyphInk& glyph : glyphInks(*strip, metrics)) inks.push_back(std::move(glyph));
      font.measure.parts.push_back(std::move(metrics));
    }
    if (font.measure.parts.empty()) return;
    // font is moved from here on; the rest of the method uses only inks and name.
    fonts_[name] = std::move(font);
    if (name == kKeyboardFont) checkNameEntryLetters(inks);
    // inks holds the glyphs of all parts, so letters that lie in different strips are compared
    // too.
    for (const auto& [first, second] : confusablePairs(inks)) {
      error("font " + name + ": \"" + utf16ToUtf8(std::u16string(1, first)) + "\" and \"" +
            utf16ToUtf8(std::u16string(1, second)) + "\" look alike");
    }
  }

  // A name is typed letter by letter on keys that show one glyph each, with no word around it
  // to guess from: the letters read as another there need a feature of a few pixels.
  void checkNameEntryLetters(const std::vector<GlyphInk>& inks) {
    // Returns the first glyph for the character, or null if the font has none.
    auto find = [&](char16_t c) -> const GlyphInk* {
      for (const GlyphInk& glyph : inks)
        if (glyph.character == c) return &glyph;
      return nullptr;
    };
    for (const auto& [letter, other] : kNameEntryLookalikes) {
      const GlyphInk* a = find(letter);
      const GlyphInk* b = find(other);
      // The comparison walks both glyphs over one height, so unequal heights are left out. A
      // missing letter is not reported here; checkTexts does that, since the texts listed for this
      // font contain both characters.
      if (!a || !b || a->height != b->height) continue;
      const int feature = distinctFeature(*a, *b);
      if (feature < kNameEntryFeature) {
        error("font " + std::string(kKeyboardFont) + ": on the name entry \"" +
              utf16ToUtf8(std::u16string(1, letter)) + "\" reads as \"" +
              utf16ToUtf8(std::u16string(1, other)) + "\" (they differ by " +
              std::to_string(feature) + " touching pixels, " + std::to_string(kNameEntryFeature) +
              " needed)");
      }
    }
  }

  // The menu font must match the text line exactly, while the score font only has to fit its
  // space. A font that was not loaded is skipped.
  void checkFontSizes() {
    const ScreenLayout& l = c_.layout;
    if (const auto menu = fonts_.find("menu");
        menu != fonts_.end() && menu->second.height != l.textLine)
      error("font menu is " + std::to_string(menu->second.height) + " high; the layout needs " +
            std::to_string(l.textLine));
    if (const auto score = fonts_.find("score"); score != fonts_.end()) {
      // With a digit width of 9 the limit is 54 pixels, and six zeros of exactly 54 still pass.
      if (score->second.measure.width(u"000000") > kScoreDigits * l.digit)
        error("six digits of font score are wider than the " +
              std::to_string(kScoreDigits * l.digit) + " pixels the title panel keeps for them");
      if (score->second.height > l.title) error("font score is higher than the title panel");
    }
  }

  void checkKeyboardPanel() {
    const auto game = fonts_.find("game");
    const sbmedia::Picture* top = picture("img/input_top");
    const sbmedia::Picture* middle = picture("img/input_midd");
    const sbmedia::Picture* bottom = picture("img/input_bot");
    if (game == fonts_.end() || !top || !middle || !bottom) return;
    // Keys are square, so this one length sets both the columns and the rows. If " OK " is 26
    // wide, a key is 30, the six columns take 180 and the five rows 150.
    const int key = game->second.measure.width(u" OK ") + kKeyboardPadding;
    if (kKeyboardColumns * key > c_.layout.width || top->width > c_.layout.width)
      error("the name-entry keyboard is wider than the screen");
    if (middle->width < kKeyboardColumns * key)
      error("img/input_midd is narrower than the keys the game lays over it");
    // With keys of 30 and a font 14 high, the middle part must be at least 150 + 14 + 13 = 177
    // high.
    if (middle->height < kKeyboardRows * key + game->second.height + kKeyboardTextMargin)
      error("img/input_midd is too low for five rows of keys and the typed name");
    if (top->height + middle->height + bottom->height > c_.layout.height)
      error("the name-entry panel is higher than the screen");
  }

  // --- texts -----------------------------------------------------------------------------------

  void checkTexts() {
    std::map<std::string, std::set<char16_t>> reported;
    // Reports one error per text and font that lists each missing character once, in order of
    // first use. A font that was not loaded is passed over, so its absence does not produce an
    // error for every text.
    auto check = [&](const std::string& what, const std::string& font, std::u16string_view chars) {
      const auto loaded = fonts_.find(font);
      if (loaded == fonts_.end()) return;
      std::u16string missing;
      for (char16_t unit : chars) {
        // Blanks and line breaks are left out: loadFont already insists on the blank as glyph 0,
        // and a line break has no shape to draw.
        if (unit == kBlank || unit == u'\n' || loaded->second.measure.find(unit)) continue;
        if (missing.find(unit) == std::u16string::npos) missing.push_back(unit);
      }
      if (missing.empty()) return;
      std::string list;
      for (char16_t unit : missing) {
        list += (list.empty() ? "" : ", ") + std::string("\"") + utf16ToUtf8({&unit, 1}) + "\" (" +
                hex(unit) + ")";
      }
      error("font " + font + " cannot draw " + list + " of " + what);
    };
    for (const ShownText& shown : c_.texts) {
      if (shown.key->url) continue;
      std::string text = shown.text;
      // The semicolons only separate the entries of a list, so the font need not have one.
      if (shown.key->listLength > 0) std::replace(text.begin(), text.end(), ';', ' ');
      // A key shown in several fonts is checked in each: "OK" has to be drawable in both menu and
      // game.
      for (const std::string& base : fontsShowing(shown.key->name)) {
        // Plain text is one run as it stands, so a '<' in it must have a glyph. Other text is
        // split at its tags, and each run is checked against its own font.
        for (const FontRun& run : shown.key->plain ? std::vector<FontRun>{{base, utf8ToUtf16(text)}}
                                                   : textRuns(text, base))
          check(shown.table + ": " + shown.key->name, run.font, run.characters);
      }
    }
    for (const std::string& name : c_.languageNames)
      check("the language name " + name, "menu", utf8ToUtf16(name));
    for (const auto& [font, texts] : kProgramTexts) {
      for (const std::u16string& text : texts) check("the game's own texts", font, text);
    }
  }

  const MediaContext& c_;
  Diagnostics& d_;
  // A null value records a picture that was absent or did not decode. Entries are never removed or
  // replaced once filled, so pointers from picture() stay valid for the whole run.
  std::map<std::string, std::unique_ptr<sbmedia::Picture>> pictures_;
  std::map<std::string, sbmedia::ImageSetFile> sets_;
  std::map<std::string, LoadedFont> fonts_;
};

}  // namespace

// Finds the single colour that surrounds every shape in the strip. White letters with a black
// outline give black; soft edges in several shades give no result, and neither does a font in one
// flat colour.
std::optional<uint32_t> outlineColour(const sbmedia::Picture& strip) {
  std::optional<uint32_t> ring;
  // Everything beyond the strip counts as key colour, so a pixel on the border of the picture is
  // an edge pixel.
  auto isKey = [&](int x, int y) {
    return x < 0 || y < 0 || x >= strip.width || y >= strip.height ||
           strip.at(x, y) == sbmedia::kKeyColour;
  };
  for (int y = 0; y < strip.height; ++y) {
    for (int x = 0; x < strip.width; ++x) {
      if (isKey(x, y)) continue;
      // Only pixels with a key-coloured neighbour above, below, left or right can be part of the
      // ring; those inside say nothing about it.
      if (!isKey(x - 1, y) && !isKey(x + 1, y) && !isKey(x, y - 1) && !isKey(x, y + 1)) continue;
      // A second colour on the edge means there is no uniform outline, so the search can stop.
      if (ring && *ring != strip.at(x, y)) return std::nullopt;
      ring = strip.at(x, y);
    }
  }
  // A font drawn in one colour without soft edges is all "ring": a ring needs a fill inside.
  for (uint32_t pixel : strip.pixels) {
    if (ring && pixel != sbmedia::kKeyColour && pixel != *ring) return ring;
  }
  return std::nullopt;
}

// Returns one shape per glyph, in the order of the metrics. Empty columns at the sides are
// trimmed, but the full height is kept, so a mark's vertical position still counts when glyphs are
// compared.
std::vector<GlyphInk> glyphInks(const sbmedia::Picture& strip,
                                const sbmedia::FontMetrics& metrics) {
  std::vector<GlyphInk> glyphs;
  // An outlined font is told apart by its fill: the ring is left out of the ink.
  const std::optional<uint32_t> ring = outlineColour(strip);
  int left = 0;
  for (const sbmedia::Glyph& glyph : metrics.glyphs) {
    const int right = std::min(left + glyph.width, strip.width);
    auto inkAt = [&](int x, int y) {
      return strip.at(x, y) != sbmedia::kKeyColour && (!ring || strip.at(x, y) != *ring);
    };
    auto columnHasInk = [&](int x) {
      for (int y = 0; y < strip.height; ++y) {
        if (inkAt(x, y)) return true;
      }
      return false;
    };
    // Narrows the slice from both sides to the inked columns: a slice over columns 10 to 17 with
    // ink in 12 to 15 becomes 4 wide. In a blank glyph first runs past last, which gives width 0
    // and no ink.
    int first = left, last = right - 1;
    while (first <= last && !columnHasInk(first)) ++first;
    while (last >= first && !columnHasInk(last)) --last;
    GlyphInk ink{glyph.character, last - first + 1, strip.height, {}};
    ink.ink.resize(static_cast<size_t>(ink.width) * static_cast<size_t>(ink.height));
    for (int y = 0; y < ink.height; ++y) {
      for (int x = 0; x < ink.width; ++x) {
        ink.ink[static_cast<size_t>(y * ink.width + x)] = inkAt(first + x, y);
      }
    }
    glyphs.push_back(std::move(ink));
    // Advances by the stored width, not the trimmed one, because the next glyph starts after this
    // one's side space.
    left += glyph.width;
  }
  return glyphs;
}

namespace {

// Two glyphs are told apart by a feature of their own: at least two touching pixels where one
// has ink and the other not. Scattered single pixels along the edges are not seen at the size
// the fonts are drawn.
constexpr int kDistinctFeature = 2;

// The size of the largest 4-connected group of pixels where the two glyphs differ, b shifted
// right by dx.
int largestDifference(const GlyphInk& a, const GlyphInk& b, int dx) {
  // The compared area covers the columns of both glyphs after the shift. Two glyphs 5 wide with dx
  // -1 span columns -1 to 4, so width is 6 and x 0 stands for column -1 of a and column 0 of b.
  const int left = std::min(0, dx), right = std::max(a.width, b.width + dx);
  const int width = right - left;
  auto differs = [&](int x, int y) { return a.at(x + left, y) != b.at(x + left - dx, y); };
  std::vector<bool> seen(static_cast<size_t>(width) * static_cast<size_t>(a.height), false);
  int largest = 0;
  for (int y0 = 0; y0 < a.height; ++y0) {
    for (int x0 = 0; x0 < width; ++x0) {
      if (seen[static_cast<size_t>(y0 * width + x0)] || !differs(x0, y0)) continue;
      // An explicit stack holds the pixels of the current group that still have to be visited.
      // Pixels are marked as seen when pushed, not when popped, so none is counted twice.
      std::vector<std::pair<int, int>> open{{x0, y0}};
      seen[static_cast<size_t>(y0 * width + x0)] = true;
      int size = 0;
      while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        ++size;
        for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
          if (nx < 0 || ny < 0 || nx >= width || ny >= a.height) continue;
          if (seen[static_cast<size_t>(ny * width + nx)] || !differs(nx, ny)) continue;
          seen[static_cast<size_t>(ny * width + nx)] = true;
          open.emplace_back(nx, ny);
        }
      }
      largest = std::max(largest, size);
    }
  }
  return largest;
}

// Only unaccented Latin letters and digits take part in the look-alike search; accented letters
// and punctuation are never reported as a pair.
bool isLetterOrDigit(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

}  // namespace

// Takes the alignment in which the glyphs differ least, so a shift of one column does not hide a
// likeness. Largest groups of 5, 1 and 6 pixels at the three shifts give 1. The heights must be
// equal.
int distinctFeature(const GlyphInk& a, const GlyphInk& b) {
  int feature = std::numeric_limits<int>::max();
  for (int dx = -1; dx <= 1; ++dx) feature = std::min(feature, largestDifference(a, b, dx));
  return feature;
}

bool confusable(const GlyphInk& a, const GlyphInk& b) {
  // The height test comes first because distinctFeature needs equal heights. Glyphs of different
  // heights are never confusable.
  return a.height == b.height && distinctFeature(a, b) < kDistinctFeature;
}

std::vector<std::pair<char16_t, char16_t>> confusablePairs(const std::vector<GlyphInk>& glyphs) {
  // Points into the caller's vector, which stays unchanged during the call, to avoid copying the
  // shapes.
  std::vector<const GlyphInk*> shown;
  for (const GlyphInk& glyph : glyphs) {
    if (isLetterOrDigit(glyph.character)) shown.push_back(&glyph);
  }
  std::vector<std::pair<char16_t, char16_t>> pairs;
  for (size_t i = 0; i < shown.size(); ++i) {
    // Starting at i + 1 visits each pair once and never compares a glyph with itself.
    for (size_t j = i + 1; j < shown.size(); ++j) {
      if (confusable(*shown[i], *shown[j]))
        pairs.emplace_back(shown[i]->character, shown[j]->character);
    }
  }
  return pairs;
}

// A key without an entry in kKeyFonts is taken to be shown in the menu font alone.
std::vector<std::string> fontsShowing(const std::string& key) {
  const auto found = kKeyFonts.find(key);
  return found == kKeyFonts.end() ? std::vector<std::string>{"menu"} : found->second;
}

// Splits marked-up text into runs of characters by font; the tags themselves are not drawn. With
// base "game", the text Hi <font face="%font_menu%">A&lt;B gives "Hi " in game and "A<B" in menu.
// There is always at least one run, and a run may be empty.
std::vector<FontRun> textRuns(const std::string& utf8, const std::string& base) {
  const std::u16string text = utf8ToUtf16(utf8);
  std::vector<FontRun> runs{{base, u""}};
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u'<') {
      // This is the only entity decoded; every other one stays as its literal characters. Near the
      // end of the text compare simply sees fewer characters and does not match.
      if (text.compare(i, 4, u"&lt;") == 0) {
        runs.back().characters.push_back(u'<');
        i += 4;
      } else {
        runs.back().characters.push_back(text[i++]);
      }
      continue;
    }
    const size_t end = text.find(u'>', i);
    // A '<' that is never closed ends the scan, and the text after it is in no run.
    if (end == std::u16string::npos) break;
    // Lowering the whole tag makes tag names and face names match in any case.
    const std::string tag = asciiLower(utf16ToUtf8(text.substr(i + 1, end - i - 1)));
    i = end + 1;
    if (tag.find("token") != std::string::npos) {
      runs.back().characters += kTokenCharacters;
      continue;
    }
    // A closing font tag begins with a slash, so it ends up here like any other tag and the
    // current run simply goes on.
    if (!tag.starts_with("font")) continue;
    const size_t face = tag.find("face=");
    if (face == std::string::npos) continue;
    std::string value = tag.substr(face + 5);
    // The value ends at the first blank, so attributes after it are cut off. The quotes are
    // removed next; without a closing quote the rest of the value is taken.
    value = value.substr(0, value.find(' '));
    if (!value.empty() && value.front() == '"') value = value.substr(1, value.find('"', 1) - 1);
    const auto named = kFaceFonts.find(value);
    // An unknown face falls back to the base font, not to the font of the run before it.
    runs.push_back({named == kFaceFonts.end() ? base : named->second, u""});
  }
  return runs;
}

// The checker lives for this one call, so no cached picture or font carries over from one layout
// to the next.
void checkMediaContents(const MediaContext& context, Diagnostics& diagnostics) {
  MediaCheck(context, diagnostics).run();
}

}  // namespace sbtools
