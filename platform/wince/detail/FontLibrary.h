// FreeType and a fontconfig configuration, shared by every face opened from them. The library
// in use is replaced when a test points fontconfig elsewhere; faces opened before keep theirs
// alive, and the last owner releases FreeType (at the latest at exit).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "wince/Owners.h"

namespace wince {

// What a font asks of the installed faces.
struct FaceRequest {
  std::string family;
  bool bold = false;
  bool italic = false;
};

// An installed face: a file and the face's number in it.
struct FaceFile {
  std::string path;
  int index = 0;
};

class FontLibrary {
 public:
  // The library in use, started on first use.
  static std::shared_ptr<FontLibrary> current();
  // Later calls to current() start a library on the configuration file `path` (the system's
  // configuration when empty).
  static void useConfigurationFile(std::string_view path);

  explicit FontLibrary(const std::string& configurationFile);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The installed face of the requested family closest to its style; nothing when the family is
  // not installed.
  std::optional<FaceFile> findFace(const FaceRequest& request);
  // A face of the file, or null.
  FreeTypeFacePtr openFace(const FaceFile& file);

  // Says on standard error why text will have no glyphs: once per library, since every font
  // made afterwards would say the same.
  void reportOnce(std::string_view problem);

 private:
  FreeTypeLibraryPtr freetype_;
  FontConfigPtr config_;
  bool reported_ = false;
};

}  // namespace wince
