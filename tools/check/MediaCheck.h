// Checks the pictures, image sets and fonts that one resolution's lookups find: every picture
// decodes, carries no alpha (the game drops it) and no pixels close to the key colour without
// being it (purple seams), and has the size that the game's layout and the manifest assume;
// image sets are well formed, inside their atlas, and hold the animations the game draws in the
// shape it draws them; fonts are complete; and every text the game shows, in every language,
// has all its characters in the font it is drawn with.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ArchiveContents.h"
#include "Diagnostics.h"
#include "FontFile.h"
#include "Manifest.h"
#include "Picture.h"

namespace sbtools {

// A text of a language's table as the game shows it (includes resolved), UTF-8.
struct ShownText {
  std::string table;
  const ManifestKey* key = nullptr;
  std::string text;
};

// The entry a per-resolution lookup finds for a name with one of the extensions, or nullptr.
using MediaFinder = std::function<const ArchiveEntry*(const std::string& name,
                                                      const std::vector<std::string>& extensions)>;

struct MediaContext {
  const Manifest& manifest;
  const ScreenLayout& layout;
  const MediaFinder& find;
  const std::vector<std::string>& languageCodes;
  const std::vector<std::string>& languageNames;  // shown on menu buttons in the menu font
  const std::vector<ShownText>& texts;
};

void checkMediaContents(const MediaContext& context, Diagnostics& diagnostics);

// The font each text is drawn in, as the screens that show it choose: the mark-up's font
// switches apply on top. Answers registry font names ("menu", "menu_red", "game", "score").
std::vector<std::string> fontsShowing(const std::string& key);

// The characters of a marked-up text, per font: `base` is the font the widget draws it in.
// Tokens (numbers filled in by the game) count as the ten digits and the minus.
struct FontRun {
  std::string font;
  std::u16string characters;
};
std::vector<FontRun> textRuns(const std::string& utf8, const std::string& base);

// The ink of one glyph of a font strip: the pixels that are not the key colour, the glyph's
// blank columns left and right trimmed away.
struct GlyphInk {
  char16_t character = 0;
  int width = 0, height = 0;
  std::vector<bool> ink;  // row by row
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && ink[static_cast<size_t>(y * width + x)];
  }
};
// The colour of an outline ringing every glyph of the strip: the one colour of all the pixels
// that touch the key colour, or nullopt when those have several colours (a font without a ring).
std::optional<uint32_t> outlineColour(const sbmedia::Picture& strip);
// The glyphs' ink, an outline left out.
std::vector<GlyphInk> glyphInks(const sbmedia::Picture& strip, const sbmedia::FontMetrics& metrics);

// Whether a reader could take one glyph for the other: at the best of the offsets -1, 0 and 1
// side by side, the pixels where they differ form no group of two or more touching pixels.
// Glyphs that differ only by single pixels along their edges ("S" and "5" drawn alike but for a
// corner) are confusable; a stroke, a dot, a gap or an ascender of its own makes them distinct.
bool confusable(const GlyphInk& a, const GlyphInk& b);
// The size of the feature that tells the two glyphs apart: at the worst of the offsets -1, 0
// and 1, the largest group of touching pixels where they differ (glyphs of one height).
int distinctFeature(const GlyphInk& a, const GlyphInk& b);

// The pairs of letters and digits (A-Z, a-z, 0-9) of the glyphs that are confusable.
std::vector<std::pair<char16_t, char16_t>> confusablePairs(const std::vector<GlyphInk>& glyphs);

}  // namespace sbtools
