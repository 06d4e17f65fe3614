// What a text of the string tables must look like for the game to show it as meant: mark-up
// that the game's parser accepts, text objects that the screen showing the text provides,
// plain texts without mark-up, lists of the right length, links that are safe to open, and
// "#INCLUDE" directives that name a record file of the archive.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Manifest.h"

namespace sbtools {

struct TextProblem {
  size_t offset;  // byte offset in the text
  std::string message;
};

// Checks a value against its key's rules; `objects` are the names (with a ":kind" suffix, kind
// one of text, anim, img, font) that the text may name: the engine's and the key's own.
std::vector<TextProblem> textProblems(const std::string& text, const ManifestKey& key,
                                      const std::vector<std::string>& objects);

// The objects a key's text may name.
std::vector<std::string> objectsFor(const Manifest& manifest, const ManifestKey& key);

// The value's include directive as the game reads it: "#INCLUDE" in any case, one separator,
// then the file name, which the game lower-cases. nullopt when the value is no directive.
// `problem` is set when the directive is malformed or names no lower-case record file
// ("name.dat" made of a-z, 0-9, "_" and "-").
std::optional<std::string> includeTarget(const std::string& value, std::string& problem);

// What the game makes of an included record file: every record followed by LF.
std::string joinIncluded(const std::vector<std::string>& records);

}  // namespace sbtools
