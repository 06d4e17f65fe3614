/*
 * Finds installed font files through fontconfig and opens them with FreeType. The constructor
 * starts both; whichever fails stays null, and findFace or openFace then answers empty and reports
 * it. A request becomes a pattern, the best match is checked for its family, and the resulting
 * path and index go to openFace. The configuration path and the library in use are function
 * statics without a lock.
 */
#include "wince/detail/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace wince {

namespace {

std::string& configurationFile() {
  static std::string path;
  return path;
}

std::shared_ptr<FontLibrary>& libraryInUse() {
  static std::shared_ptr<FontLibrary> library;
  return library;
}

const FcChar8* asFcString(const std::string& text) {
  return reinterpret_cast<const FcChar8*>(text.c_str());
}

// These are preferences that the match weighs, not filters: a bold request can still come back as
// a regular face.
FontPatternPtr patternFor(const FaceRequest& request) {
  FontPatternPtr pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  FcPatternAddString(pattern.get(), FC_FAMILY, asFcString(request.family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  return pattern;
}

// fontconfig answers with its nearest font even when the family is missing, so the match has to be
// checked. A font can list several family names; any of them counts, whatever its case.
bool hasFamily(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, asFcString(family)) == 0) return true;
  }
  return false;
}

int integerOf(FcPattern* match, const char* property, int fallback) {
  int value = fallback;
  FcPatternGetInteger(match, property, 0, &value);
  return value;
}

FontConfigPtr loadConfiguration(const std::string& path) {
  if (path.empty()) return FontConfigPtr(FcInitLoadConfigAndFonts());
  // fontconfig takes a missing file for an empty configuration.
  if (access(path.c_str(), R_OK) != 0) return nullptr;
  FontConfigPtr config(FcConfigCreate());
  // Parsing comes first because the file names the font folders that the build step scans.
  if (!config || !FcConfigParseAndLoad(config.get(), asFcString(path), FcFalse) ||
      !FcConfigBuildFonts(config.get())) {
    return nullptr;
  }
  return config;
}

}  // namespace

FontLibrary::FontLibrary(const std::string& configurationFile) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) freetype_.reset(library);
  config_ = loadConfiguration(configurationFile);
}

FontLibrary::~FontLibrary() = default;

std::shared_ptr<FontLibrary> FontLibrary::current() {
  auto& library = libraryInUse();
  if (!library) library = std::make_shared<FontLibrary>(configurationFile());
  return library;
}

void FontLibrary::useConfigurationFile(std::string_view path) {
  configurationFile() = std::string(path);
  // The next current() starts afresh from the new path, with its own unused report.
  libraryInUse().reset();
}

std::optional<FaceFile> FontLibrary::findFace(const FaceRequest& request) {
  if (!freetype_) {
    reportOnce("FreeType did not start");
    return std::nullopt;
  }
  if (!config_) {
    reportOnce("fontconfig has no configuration");
    return std::nullopt;
  }
  FontPatternPtr pattern = patternFor(request);
  if (!pattern) return std::nullopt;
  // Substitution may add other families as aliases; hasFamily compares with the requested name, so
  // an alias alone is not accepted. Both substitutions must run before FcFontMatch.
  FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  FontPatternPtr match(FcFontMatch(config_.get(), pattern.get(), &result));
  FcChar8* path = nullptr;
  if (!match || !hasFamily(match.get(), request.family) ||
      FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
    reportOnce("no installed face \"" + request.family + "\"");
    return std::nullopt;
  }
  FaceFile file;
  // The path belongs to the match and dies with it, so it is copied.
  file.path = reinterpret_cast<const char*>(path);
  file.index = integerOf(match.get(), FC_INDEX, 0);
  return file;
}

FreeTypeFacePtr FontLibrary::openFace(const FaceFile& file) {
  FT_Face face = nullptr;
  if (!freetype_ || FT_New_Face(freetype_.get(), file.path.c_str(), file.index, &face) != 0) {
    reportOnce("cannot open the face file " + file.path);
    return nullptr;
  }
  return FreeTypeFacePtr(face);
}

void FontLibrary::reportOnce(std::string_view problem) {
  // One flag covers all problems: after a missing family, a failed openFace stays silent too.
  if (std::exchange(reported_, true)) return;
  std::fprintf(stderr, "device fonts: %.*s; their text is drawn without glyphs\n",
               static_cast<int>(problem.size()), problem.data());
}

}  // namespace wince
