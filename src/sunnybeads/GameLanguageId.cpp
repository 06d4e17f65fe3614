// The chosen language: file "/langid" beside the program, one big-endian i32, the index of the
// language in the language list. It is replaced as a whole, through a synced temporary file
// renamed over it, so a failed or interrupted write keeps the previous choice. The temporary is
// the writing copy's own ("/langid.new.<copy's tag>.<n>", wince/Temporaries.h), created new and
// exclusively, so another copy's save in flight and a link put in its place are never written
// through.
#include <optional>
#include <string>
#include <utility>

#include "Game.h"
#include "GameSaveStore.h"
#include "SaveFailures.h"
#include "win/io/DDataInputStream.h"
#include "win/io/DDataOutputStream.h"
#include "win/io/DFileInputStream.h"
#include "win/io/DFileName.h"
#include "win/io/DFileOutputStream.h"
#include "wince/WinCE.h"

namespace sunnybeads {

using zan::io::DDataInputStream;
using zan::io::DDataInputStreamPtr;
using zan::io::DDataOutputStream;
using zan::io::DDataOutputStreamPtr;
using zan::io::DFileInputStream;
using zan::io::DFileInputStreamPtr;
using zan::io::DFileName;
using zan::io::DFileOutputStream;
using zan::io::DFileOutputStreamPtr;
using zan::lang::DString;

namespace {

constexpr char16_t kLanguageFile[] = u"/langid";
// No copy writes this name any more; one found there is a leftover.
constexpr char16_t kSharedTemporary[] = u"/langid.new";
constexpr char16_t kTemporaryPrefix[] = u"/langid.new.";
constexpr int kTemporaryAttempts = 16;

std::u16string temporaryName() {
  const std::string tag = wince::newTemporaryTag();
  return kTemporaryPrefix + std::u16string(tag.begin(), tag.end());
}

// A new temporary file of this copy's own; a name already taken (by a leftover, or by a link
// put there) is passed over for the next.
DFileOutputStreamPtr createTemporary(std::u16string& name) {
  for (int attempt = 1;; ++attempt) {
    name = temporaryName();
    try {
      return DFileOutputStream::openNew(new DString(name));
    } catch (DExceptionBase* raw) {
      zan::lang::CaughtException e(raw);
      if (GetLastError() != ERROR_FILE_EXISTS || attempt == kTemporaryAttempts) throw e.release();
    }
  }
}

// Writes the index into a new temporary file and puts it on the device; answers its name, or
// raises on failure.
std::u16string writeTemporary(int32_t index) {
  std::u16string name;
  DFileOutputStreamPtr file = createTemporary(name);
  DDataOutputStreamPtr out = new DDataOutputStream(file);
  try {
    out->writeInt(index);
    file->flush();
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException e(raw);
    out->close();
    DeleteFileW(DFileName::inProgramFolder(name).value_or(u"").c_str());
    throw e.release();
  }
  out->close();
  return name;
}

// Renames the temporary file over the language file; the temporary one goes when that fails.
bool replaceLanguageFile(const std::u16string& temporary) {
  const std::optional<std::u16string> from = DFileName::inProgramFolder(temporary);
  const std::optional<std::u16string> to = DFileName::inProgramFolder(kLanguageFile);
  if (!from || !to) return false;
  if (MoveFileExW(from->c_str(), to->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(from->c_str());
  return false;
}

// The temporaries that copies killed while saving left; those of running copies stay.
void discardLeftTemporaries() {
  if (const std::optional<std::u16string> name = DFileName::inProgramFolder(kSharedTemporary)) {
    DeleteFileW(name->c_str());
  }
  if (const std::optional<std::u16string> prefix = DFileName::inProgramFolder(kTemporaryPrefix)) {
    wince::removeLeftTemporaries(prefix->c_str());
  }
}

}  // namespace

void Game::saveLanguageId(int32_t index) {
  std::u16string temporary;
  const bool saved = GameSaveStore::absorbingFailures([&] { temporary = writeTemporary(index); }) &&
                     replaceLanguageFile(temporary);
  if (!saved) gamelib::SaveFailures::report(kLanguageFile + 1);
}

int32_t Game::loadLanguageId() {
  // A temporary file left by a run that was killed while saving goes at the next start.
  discardLeftTemporaries();
  int32_t index = kNoLanguageId;
  GameSaveStore::absorbingFailures([&] {
    DFileInputStreamPtr file = DFileInputStream::open(new DString(kLanguageFile));
    DDataInputStreamPtr in = new DDataInputStream(file);
    try {
      index = in->readInt();
    } catch (DExceptionBase* raw) {
      zan::lang::CaughtException e(raw);
      in->close();
      file->close();
      throw e.release();
    }
    in->close();
    file->close();
  });
  return index;
}

}  // namespace sunnybeads
