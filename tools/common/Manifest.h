// The list of everything the game looks up in game.dat: resolutions (with the art sizes the
// board layout assumes), levels, languages, string keys and the pictures, image sets, fonts and
// sounds. The tools check their sources against it and the archive check checks game.dat.
#pragma once

#include <string>
#include <vector>

#include "ScreenLayout.h"

namespace sbtools {

struct ManifestKey {
  std::string name;
  bool plain = false;                // drawn or used as it stands: no mark-up
  bool url = false;                  // a link the shell opens
  int listLength = 0;                // a ";" list of this many names, 0 when not a list
  std::vector<std::string> objects;  // text objects the text may name, beyond the engine's
  int line = 0;
};

enum class MediaKind { kImage, kImageSet, kFont, kSound };

struct ManifestMedia {
  MediaKind kind;
  std::string name;    // may hold "{code}", replaced by each language code
  int animations = 0;  // image sets: the animations the game draws
  int line = 0;
};

struct Manifest {
  std::string file;
  std::vector<ScreenLayout> resolutions;
  int minLevels = 1;
  std::vector<std::string> languages;
  std::string languageList;  // "lang.dat"
  std::string namesKey;      // "LANG"
  std::string codesKey;      // "ID"
  std::vector<std::string> engineObjects;
  std::vector<ManifestKey> keys;
  std::vector<ManifestMedia> media;

  const ManifestKey* findKey(const std::string& name) const;
  const ScreenLayout* findResolution(const std::string& name) const;
};

// Raises SourceError (manifest file:line) when the manifest itself is malformed.
Manifest loadManifest(const std::string& path);
Manifest parseManifest(const std::string& file, const std::string& text);

const char* mediaKindName(MediaKind kind);

// Names of a "{code}" entry for one language.
std::string expandCode(const std::string& name, const std::string& code);

}  // namespace sbtools
