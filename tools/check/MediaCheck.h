// Checks the pictures, image sets and fonts that one resolution's lookups find: every picture
// decodes, carries no alpha (the game drops it) and no pixels close to the key colour without
// being it (purple seams), and has the size that the game's layout and the manifest assume;
// image sets are well formed, inside their atlas, and hold the animations the game draws in the
// shape it draws them; fonts are complete; and every text the game shows, in every language,
// has all its characters in the font it is drawn with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ArchiveContents.h"
#include "Diagnostics.h"
#include "Manifest.h"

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

}  // namespace sbtools
