// The chosen language: file "/langid" beside the program, one big-endian i32, the index of the
// language in the language list. It is replaced as a whole, through a synced temporary file
// renamed over it, so a failed or interrupted write keeps the previous choice.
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
constexpr char16_t kLanguageFileInWriting[] = u"/langid.new";

// Writes the index into the temporary file and puts it on the device; raises on failure.
void writeTemporary(int32_t index) {
  DFileOutputStreamPtr file = DFileOutputStream::open(new DString(kLanguageFileInWriting));
  DDataOutputStreamPtr out = new DDataOutputStream(file);
  try {
    out->writeInt(index);
    file->flush();
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException e(raw);
    out->close();
    throw e.release();
  }
  out->close();
}

// Renames the temporary file over the language file; the temporary one goes when that fails.
bool replaceLanguageFile() {
  const std::optional<std::u16string> from = DFileName::inProgramFolder(kLanguageFileInWriting);
  const std::optional<std::u16string> to = DFileName::inProgramFolder(kLanguageFile);
  if (!from || !to) return false;
  if (MoveFileExW(from->c_str(), to->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(from->c_str());
  return false;
}

void discardTemporary() {
  if (const std::optional<std::u16string> name =
          DFileName::inProgramFolder(kLanguageFileInWriting)) {
    DeleteFileW(name->c_str());
  }
}

}  // namespace

void Game::saveLanguageId(int32_t index) {
  const bool saved =
      GameSaveStore::absorbingFailures([&] { writeTemporary(index); }) && replaceLanguageFile();
  if (!saved) {
    discardTemporary();
    gamelib::SaveFailures::report(kLanguageFile + 1);
  }
}

int32_t Game::loadLanguageId() {
  // A temporary file left by a run that was killed while saving goes at the next start.
  discardTemporary();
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
