// How the game finds its files: in the resource archive first, then as loose files beside the
// program, each under its name alone and then under every folder of the search list.
//
// These are the application object's resource operations (GameLib::openResource, loadImage,
// getResourceSize); the application object forwards to them and owns the search list, which it
// fills from the resolution file's "PATH" value.
//
// Names and folders may come from data, so nothing is found outside the program's folders: a
// name that, after its one leading "/", starts with "/" or "\", or holds a ".." segment or a NUL,
// is never looked for, and loose files are only opened below the program folder.
#pragma once

#include <cstdint>

#include "win/io/DInputStream.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/lang/DStringArray.h"

namespace gamelib {

class ResourceLookup {
 public:
  // Makes an image of an archive path ("img/back.png"), preferring a loose file of that path;
  // set by the image code. The result is the image.
  using ImageFactory = zan::lang::DObjectPtr (*)(zan::lang::DStringPtr path, int32_t transform);

  // The resource folders, each ending in "/"; null or a single empty text before the resolution
  // file has been read, so lookups use the name alone.
  static zan::lang::DStringArrayPtr searchPaths;
  // DImage::createImage unless a test replaces it; null makes loadImage find nothing.
  static ImageFactory imageFactory;

  // The first candidate of the name that the archive holds, as an archive stream (null when
  // that entry fails to decode); only when the archive holds none, the first candidate that
  // opens as a loose file; else null. Raises IOException when no archive is open.
  static zan::io::DInputStreamPtr openResource(zan::lang::DStringPtr name);
  // The image of the first candidate that the archive holds as ".png" or else as ".jpg"; null
  // when none does or the image cannot be made. Raises IOException when no archive is open.
  static zan::lang::DObjectPtr loadImage(zan::lang::DStringPtr name);
  // The archive's size of the name alone, -1 when absent; with no archive open, the length of
  // the loose file of that name (whose failure to open passes on).
  static int32_t getResourceSize(zan::lang::DStringPtr name);
};

}  // namespace gamelib
