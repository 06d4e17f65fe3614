#include "ResourceLookup.h"

#include "win/microedition/lcdui/DImage.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "win/io/D7zipInputStream.h"
#include "win/io/DFileInputStream.h"
#include "win/io/DFileName.h"

namespace gamelib {

using namespace zan::io;
using namespace zan::lang;

// Each folder is joined to the name without a separator, so it has to end in one itself. Null
// means no search folders.
DStringArrayPtr ResourceLookup::searchPaths;
namespace {

DObjectPtr createFrameworkImage(DStringPtr path, int32_t transform) {
  return zan::microedition::lcdui::DImage::createImage(std::move(path), transform);
}

}  // namespace

// Can be replaced by another factory; with null, loadImage answers null for every name.
ResourceLookup::ImageFactory ResourceLookup::imageFactory = &createFrameworkImage;

namespace {

constexpr std::u16string_view kPng = u".png";
constexpr std::u16string_view kJpg = u".jpg";

// Lets a framework exception go (the record deleted) and answers true; any other passes on.
bool isFrameworkFailure(DExceptionBase* raw) {
  CaughtException e(raw);
  if (!e->isA(kException)) throw e.release();
  return true;
}

std::u16string withoutLeadingSlash(const DString& name) {
  std::u16string_view units = name.view();
  // Takes off one slash: "/a.bin" becomes "a.bin", but "//a.bin" becomes "/a.bin", which
  // isLookedFor then refuses.
  if (!units.empty() && units.front() == u'/') units.remove_prefix(1);
  return std::u16string(units);
}

// Names may come from data (an included file): one that could leave the program's folders
// once its leading "/" is gone is not looked for at all.
bool isLookedFor(const std::u16string& name) {
  return !name.starts_with(u'/') && !name.starts_with(u'\\') &&
         DFileName::staysInProgramFolder(name);
}

// The name alone, then under each search folder in order.
std::vector<std::u16string> candidatesOf(const std::u16string& name) {
  std::vector<std::u16string> candidates{name};
  const DStringArrayPtr& folders = ResourceLookup::searchPaths;
  const int32_t count = folders.isNull() ? 0 : folders->length();
  for (int32_t i = 0; i < count; ++i) {
    const DString* folder = folders->rawAt(i);
    // A null folder counts as an empty one, which gives the bare name again.
    candidates.push_back((folder == nullptr ? std::u16string() : std::u16string(folder->view())) +
                         name);
  }
  return candidates;
}

bool inArchive(const std::u16string& path) {
  // A negative size means the path is absent; an empty file, with size 0, counts as present.
  return D7zipInputStream::getSize(new DString(path)) >= 0;
}

DInputStreamPtr openFromArchive(const std::u16string& path) {
  try {
    return D7zipInputStream::open(new DString(path));
  } catch (DExceptionBase* raw) {
    isFrameworkFailure(raw);
    return nullptr;
  }
}

DInputStreamPtr openLooseFile(const std::u16string& candidate) {
  // Loose paths are opened with a leading slash, added here unless the search folder already
  // brought one.
  const std::u16string path = candidate.starts_with(u'/') ? candidate : u'/' + candidate;
  try {
    return DFileInputStream::open(new DString(path));
  } catch (DExceptionBase* raw) {
    isFrameworkFailure(raw);
    return nullptr;
  }
}

// The archive path of the candidate's picture, ".png" before ".jpg"; empty when there is none.
std::u16string picturePath(const std::u16string& candidate) {
  // Both extensions are tried before the next folder, so "x.jpg" under the bare name wins over
  // "x.png" in a search folder.
  for (std::u16string_view extension : {kPng, kJpg}) {
    std::u16string path = candidate + std::u16string(extension);
    if (inArchive(path)) return path;
  }
  return {};
}

// The picture of the archive entry; null, said on standard error, when it does not decode: the
// game goes on as without it.
DObjectPtr makeImage(const std::u16string& path) {
  if (ResourceLookup::imageFactory == nullptr) return nullptr;
  try {
    return ResourceLookup::imageFactory(new DString(path), 0);
  } catch (DExceptionBase* raw) {
    isFrameworkFailure(raw);
    const std::string name(path.begin(), path.end());  // archive names are ASCII
    std::fprintf(stderr, "sunnybeads: the picture %s of game.dat does not decode; left out\n",
                 name.c_str());
    return nullptr;
  }
}

}  // namespace

DInputStreamPtr ResourceLookup::openResource(DStringPtr name) {
  const std::u16string bare = withoutLeadingSlash(*name);
  name.release();
  if (!isLookedFor(bare)) return nullptr;
  const std::vector<std::u16string> candidates = candidatesOf(bare);
  // The archive is searched through all candidates before any loose file: with the folder "a/", an
  // archived "a/x.bin" wins over a loose "x.bin". Once the archive has the path, its answer is
  // final, even null.
  for (const std::u16string& candidate : candidates) {
    if (inArchive(candidate)) return openFromArchive(candidate);
  }
  for (const std::u16string& candidate : candidates) {
    if (DInputStreamPtr file = openLooseFile(candidate)) return file;
  }
  return nullptr;
}

DObjectPtr ResourceLookup::loadImage(DStringPtr name) {
  const std::u16string bare = withoutLeadingSlash(*name);
  name.release();
  if (!isLookedFor(bare)) return nullptr;
  const std::vector<std::u16string> candidates = candidatesOf(bare);
  for (const std::u16string& candidate : candidates) {
    const std::u16string path = picturePath(candidate);
    if (!path.empty()) return makeImage(path);
  }
  return nullptr;
}

int32_t ResourceLookup::getResourceSize(DStringPtr name) {
  try {
    // The name is passed without moving it because the file lookup below still needs it.
    return D7zipInputStream::getSize(name);
  } catch (DExceptionBase* raw) {
    isFrameworkFailure(raw);
  }
  // Reached when the archive lookup raised a framework exception. One raised here goes on to the
  // caller.
  DFileInputStreamPtr file = DFileInputStream::open(std::move(name));
  const int32_t size = file->available();
  file->close();
  return size;
}

}  // namespace gamelib
