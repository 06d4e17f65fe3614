/*
 * Reads straight from a device file whose handle carries the position; the object keeps no offset
 * of its own. Reads, skip(), reset() and available() therefore all act on that one file pointer.
 * The helpers below turn failed system calls into IOException.
 */
#include "win/io/DFileInputStream.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "win/io/DFileName.h"
#include "win/io/DFileTransfer.h"
#include "wince/WinCE.h"

namespace zan::io {

using namespace zan::lang;

namespace {

// The file's position after a move, or nullopt when the move failed.
std::optional<int64_t> moveTo(HANDLE file, int64_t distance, DWORD method) {
  // The distance goes in as two 32-bit halves: 4294967301 becomes high 1 and low 5.
  LONG high = static_cast<LONG>(static_cast<uint64_t>(distance) >> 32);
  const DWORD low = SetFilePointer(
      file, static_cast<LONG>(static_cast<uint64_t>(distance) & 0xFFFFFFFFu), &high, method);
  // 0xFFFFFFFF is also the valid low half of a position such as 4294967295, so only the last error
  // tells a failure.
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return std::nullopt;
  // Going through uint32_t keeps the sign of high from spreading; 1 and 5 join to 4294967301
  // again.
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | low);
}

int64_t positionOrFail(HANDLE file, int64_t distance, DWORD method) {
  const std::optional<int64_t> position = moveTo(file, distance, method);
  if (!position) throwException(kIOException);
  return *position;
}

// Reads up to `count` bytes; raises IOException when the read fails.
DWORD readOrFail(HANDLE file, void* buffer, DWORD count) {
  DWORD done = 0;
  if (!ReadFile(file, buffer, count, &done, nullptr)) throwException(kIOException);
  return done;
}

}  // namespace

DFileInputStreamPtr DFileInputStream::open(DStringPtr path) {
  const std::u16string_view requested = path->view();
  DFileInputStreamPtr stream = new DFileInputStream();
  const std::optional<std::u16string> name = DFileName::inProgramFolder(requested);
  // The name must be built first, because requested is only a view of the path's text.
  path.release();
  if (!name) throwException(kIOException);
  stream->file_.reset(CreateFileW(name->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!stream->file_.isOpen()) throwException(kIOException);
  return stream;
}

int32_t DFileInputStream::available() {
  const int64_t position = positionOrFail(file_.get(), 0, FILE_CURRENT);
  const int64_t end = positionOrFail(file_.get(), 0, FILE_END);
  // Measuring moved the pointer to the end; without this step the next read would find nothing.
  positionOrFail(file_.get(), position, FILE_BEGIN);
  // A skip may have gone past the end: position 120 in a 100-byte file gives 0, not -20.
  const int64_t left = std::max<int64_t>(end - position, 0);
  return static_cast<int32_t>(std::min<int64_t>(left, std::numeric_limits<int32_t>::max()));
}

int32_t DFileInputStream::read(uint8_t* buffer, int32_t len) {
  if (buffer == nullptr) throwException(kNullPointerException);
  if (len < 0) throwException(kIndexOutOfBoundsException);
  return static_cast<int32_t>(readOrFail(file_.get(), buffer, static_cast<DWORD>(len)));
}

int32_t DFileInputStream::read(DbyteArrayPtr b, int32_t off, int32_t len) {
  checkFileTransfer(b, off, len);
  return static_cast<int32_t>(readOrFail(file_.get(), b->data() + off, static_cast<DWORD>(len)));
}

int32_t DFileInputStream::read() {
  uint8_t byte = 0;
  // A read that succeeds with no bytes means the end of the file.
  if (readOrFail(file_.get(), &byte, 1) == 0) throwException(kEOFException);
  return byte;
}

void DFileInputStream::reset() {
  moveTo(file_.get(), 0, FILE_BEGIN);
}

int64_t DFileInputStream::skip(int64_t n) {
  if (n <= 0) return 0;
  const int64_t from = positionOrFail(file_.get(), 0, FILE_CURRENT);
  // The unsigned cast keeps the move forward: an n of 4294967301 moves by 5.
  const int64_t to = positionOrFail(file_.get(), static_cast<uint32_t>(n), FILE_CURRENT);
  return to - from;
}

}  // namespace zan::io
