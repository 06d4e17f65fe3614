/*
 * Parses the line-based manifest into a Manifest, where the first word of each line decides which
 * part the rest of the line fills. loadManifest reads the file and passes its text to
 * parseManifest, which leaves resolution and key lines to their own helpers. Unlike the level
 * reader, parsing stops at the first problem by throwing. Entries keep the order of the file, and
 * the find methods search them one after the other.
 */
#include "Manifest.h"

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include "SourceError.h"
#include "SourceText.h"

namespace sbtools {
namespace {

constexpr const char* kCodePlaceholder = "{code}";

// The value is compared as long long, before the cast to int. parseNumber comes first in the
// condition, so text that is not a number or overflows is refused before value is looked at.
int requireNumber(const std::string& file, int line, const std::string& text, int minimum) {
  long long value = 0;
  if (!parseNumber(text, value) || value < minimum || value > 100000) {
    throw SourceError(
        file, line,
        "expected a number of at least " + std::to_string(minimum) + ", found \"" + text + "\"");
  }
  return static_cast<int>(value);
}

// "name=value" settings of a resolution line.
ScreenLayout parseResolution(const std::string& file, int line,
                             const std::vector<std::string>& words) {
  if (words.size() < 2) throw SourceError(file, line, "resolution needs WIDTHxHEIGHT");
  ScreenLayout layout;
  layout.name = words[1];
  // Splits at the first "x", so "240x320" gives 240 and 320. For "240x320x2" the height text is
  // "320x2", which requireNumber refuses.
  const size_t x = layout.name.find('x');
  if (x == std::string::npos) throw SourceError(file, line, "resolution must be WIDTHxHEIGHT");
  layout.width = requireNumber(file, line, layout.name.substr(0, x), 1);
  layout.height = requireNumber(file, line, layout.name.substr(x + 1), 1);
  // Maps each setting's name to the member it fills. The loop at the end demands every name in
  // this table, so a setting added here becomes mandatory on each resolution line.
  const std::map<std::string, int ScreenLayout::*> fields = {
      {"cell", &ScreenLayout::cell},
      {"border", &ScreenLayout::border},
      {"title", &ScreenLayout::title},
      {"icon", &ScreenLayout::icon},
      {"digit", &ScreenLayout::digit},
      {"rule-icon", &ScreenLayout::ruleIcon},
      {"bar", &ScreenLayout::bar},
      {"bar-end", &ScreenLayout::barEnd},
      {"bar-edge", &ScreenLayout::barEdge},
      {"text-line", &ScreenLayout::textLine},
      {"menu-button", &ScreenLayout::menuButton}};
  std::map<std::string, bool> seen;
  for (size_t i = 2; i < words.size(); ++i) {
    // Without "=" this is npos and the name below is the whole word. The eq test then refuses the
    // word even when it is a known name.
    const size_t eq = words[i].find('=');
    const std::string name = words[i].substr(0, eq);
    const auto field = fields.find(name);
    if (eq == std::string::npos || field == fields.end()) {
      throw SourceError(file, line, "unknown resolution setting \"" + words[i] + "\"");
    }
    layout.*(field->second) = requireNumber(file, line, words[i].substr(eq + 1), 1);
    seen[name] = true;
  }
  for (const auto& [name, member] : fields) {
    // Looking up a name that was never given adds it to the map as false, which makes it count as
    // lacking. The first gap in name order is the one reported.
    if (!seen[name]) throw SourceError(file, line, "resolution lacks the setting " + name);
  }
  return layout;
}

ManifestKey parseKey(const std::string& file, int line, const std::vector<std::string>& words) {
  if (words.size() < 2) throw SourceError(file, line, "key needs a name");
  ManifestKey key;
  key.name = words[1];
  key.line = line;
  for (size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "plain") {
      key.plain = true;
    } else if (word == "url") {
      // A link is always plain too, whatever the order of the two attributes, as neither flag is
      // ever cleared.
      key.url = key.plain = true;
    } else if (word.starts_with("list=")) {
      key.listLength = requireNumber(file, line, word.substr(5), 1);
    } else if (word.starts_with("objects=")) {
      std::string rest = word.substr(8);
      size_t start = 0;
      // The "<=" lets the piece after the last comma through even when it is empty. For "a,b" the
      // pieces start at 0 and 2, then start becomes 4, past the size of 3, and the loop ends. A
      // bare "objects=" gives one empty name.
      while (start <= rest.size()) {
        size_t end = rest.find(',', start);
        if (end == std::string::npos) end = rest.size();
        key.objects.push_back(rest.substr(start, end - start));
        start = end + 1;
      }
    } else {
      throw SourceError(file, line, "unknown key attribute \"" + word + "\"");
    }
  }
  return key;
}

}  // namespace

// Answers null for an unknown name. The pointer leads into the keys vector, so adding a key may
// invalidate it.
const ManifestKey* Manifest::findKey(const std::string& name) const {
  for (const ManifestKey& key : keys) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

// Matches the whole "WIDTHxHEIGHT" text as written in the manifest. The pointer has the same
// limits as that of findKey.
const ScreenLayout* Manifest::findResolution(const std::string& name) const {
  for (const ScreenLayout& layout : resolutions) {
    if (layout.name == name) return &layout;
  }
  return nullptr;
}

Manifest loadManifest(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // There is no line to name yet, so this is a plain runtime_error and not a SourceError.
  if (!in) throw std::runtime_error(path + ": cannot read the manifest");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parseManifest(path, text);
}

Manifest parseManifest(const std::string& file, const std::string& text) {
  Manifest manifest;
  manifest.file = file;
  for (const SourceLine& line : splitSourceText(file, text).lines) {
    if (isCommentOrBlank(line.text)) continue;
    const std::vector<std::string> words = splitWords(line.text);
    const std::string& what = words[0];
    // The count includes the entry's own word: need(4) asks for three values. It must run before
    // words[1] and later words are used.
    const auto need = [&](size_t count) {
      if (words.size() != count) {
        throw SourceError(file, line.number,
                          what + " takes " + std::to_string(count - 1) + " value(s)");
      }
    };
    if (what == "resolution") {
      manifest.resolutions.push_back(parseResolution(file, line.number, words));
    } else if (what == "levels") {
      need(2);
      manifest.minLevels = requireNumber(file, line.number, words[1], 1);
    } else if (what == "languages") {
      // Replaces the list, so a second "languages" line would drop the names of the first.
      manifest.languages.assign(words.begin() + 1, words.end());
    } else if (what == "language-list") {
      need(4);
      manifest.languageList = words[1];
      manifest.namesKey = words[2];
      manifest.codesKey = words[3];
    } else if (what == "engine-objects") {
      manifest.engineObjects.assign(words.begin() + 1, words.end());
    } else if (what == "key") {
      ManifestKey key = parseKey(file, line.number, words);
      // Tested before the key is added, since it would otherwise find itself.
      if (manifest.findKey(key.name)) {
        throw SourceError(file, line.number, "key " + key.name + " is listed twice");
      }
      manifest.keys.push_back(std::move(key));
    } else if (what == "image" || what == "font" || what == "sound") {
      need(2);
      // The branch admits only three words, so what is left over here is "sound".
      const MediaKind kind = what == "image"  ? MediaKind::kImage
                             : what == "font" ? MediaKind::kFont
                                              : MediaKind::kSound;
      manifest.media.push_back({kind, words[1], 0, line.number});
    } else if (what == "image-set") {
      need(3);
      manifest.media.push_back({MediaKind::kImageSet, words[1],
                                requireNumber(file, line.number, words[2], 1), line.number});
    } else {
      throw SourceError(file, line.number, "unknown manifest entry \"" + what + "\"");
    }
  }
  if (manifest.resolutions.empty()) throw SourceError(file, 1, "the manifest names no resolution");
  if (manifest.languageList.empty()) throw SourceError(file, 1, "the manifest lacks language-list");
  return manifest;
}

const char* mediaKindName(MediaKind kind) {
  switch (kind) {
    case MediaKind::kImage:
      return "image";
    case MediaKind::kImageSet:
      return "image set";
    case MediaKind::kFont:
      return "font";
    case MediaKind::kSound:
      return "sound";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

// Replaces the first placeholder only: "img/{code}.png" with "de" becomes "img/de.png". A name
// without one comes back unchanged.
std::string expandCode(const std::string& name, const std::string& code) {
  const size_t at = name.find(kCodePlaceholder);
  if (at == std::string::npos) return name;
  return name.substr(0, at) + code +
         name.substr(at + std::char_traits<char>::length(kCodePlaceholder));
}

}  // namespace sbtools
