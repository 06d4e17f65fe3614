/*
 * Writes bytes straight to a device file. Both ways of opening share create() and differ only in
 * the disposition, which decides what happens to an existing file; both write forms end in
 * writeAll().
 */
#include "win/io/DFileOutputStream.h"

#include <optional>
#include <string>

#include "win/io/DFileName.h"
#include "win/io/DFileTransfer.h"
#include "wince/WinCE.h"

namespace zan::io {

using namespace zan::lang;

namespace {

// Writes every byte: a write that the file system carries out only in part goes on with the
// rest; only a failure raises IOException.
void writeAll(HANDLE file, const uint8_t* data, DWORD count) {
  while (count > 0) {
    DWORD done = 0;
    // Zero bytes done would repeat this loop forever, and more than count would wrap the unsigned
    // remainder below.
    if (!WriteFile(file, data, count, &done, nullptr) || done == 0 || done > count) {
      throwException(kIOException);
    }
    // If 4 of 10 bytes were written, the next round writes 6 from data + 4.
    data += done;
    count -= done;
  }
}

}  // namespace

DFileOutputStreamPtr DFileOutputStream::open(DStringPtr path) {
  return create(std::move(path), CREATE_ALWAYS);
}

DFileOutputStreamPtr DFileOutputStream::openNew(DStringPtr path) {
  return create(std::move(path), CREATE_NEW);
}

DFileOutputStreamPtr DFileOutputStream::create(DStringPtr path, DWORD disposition) {
  // A null path raises here, before any file is created or emptied.
  const std::u16string_view requested = path->view();
  DFileOutputStreamPtr stream = new DFileOutputStream();
  const std::optional<std::u16string> name = DFileName::inProgramFolder(requested);
  // The path can go now, since name is a string of its own.
  path.release();
  if (!name) throwException(kIOException);
  stream->file_.reset(CreateFileW(name->c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!stream->file_.isOpen()) throwException(kIOException);
  return stream;
}

void DFileOutputStream::write(DbyteArrayPtr b, int32_t off, int32_t len) {
  checkFileTransfer(b, off, len);
  writeAll(file_.get(), b->data() + off, static_cast<DWORD>(len));
}

void DFileOutputStream::write(int32_t value) {
  // Only the low 8 bits are written: 300 gives 44 and -1 gives 255.
  const uint8_t byte = static_cast<uint8_t>(value);
  writeAll(file_.get(), &byte, 1);
}

void DFileOutputStream::flush() {
  if (!FlushFileBuffers(file_.get())) throwException(kIOException);
}

}  // namespace zan::io
