// The resource archive: one 7z file beside the program, opened once, with an index of its
// entries by a hash of their names. Each open entry is a stream over its bytes, decoded whole
// into memory when it is opened; nothing is cached between opens, and a stream keeps its bytes
// after the archive is closed.
//
// Every failure of the archive (missing or damaged file, unknown name, decoding error, an entry
// above kMaxEntrySize) raises IOException with an empty message.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "win/io/D7zipInputStream.ptr"
#include "win/io/DInputStream.h"
#include "win/lang/DString.h"

namespace zan::io {

class D7zipInputStream : public DInputStream {
 public:
  // Entries are decoded whole into memory; a larger one is refused rather than decoded.
  static constexpr uint64_t kMaxEntrySize = 64u << 20;
  // Requested paths must be shorter than this.
  static constexpr int32_t kMaxPathLength = 256;

  // Opens "app.fullpath" + "\" + name, closing an open archive first. A null name raises
  // NullPointerException.
  static void openArchive(zan::lang::DStringPtr name);
  // Why the last openArchive failed: the path looked for and the reason ("" after a success).
  static std::u16string openFailure();
  // Does nothing when no archive is open.
  static void closeArchive();
  // The entry of the path: "\" and "/" both separate folders and one leading separator is
  // dropped. Raises IOException when the entry is not there or cannot be decoded, and
  // NullPointerException for a null path.
  static D7zipInputStreamPtr open(zan::lang::DStringPtr path);
  // The entry's unpacked size, or -1 when there is no entry of that path (a path that is too
  // long included). Raises IOException when no archive is open.
  static int32_t getSize(zan::lang::DStringPtr path);

  void finalize() override { close(); }
  const char* getClassName() const override { return "D7zipInputStream"; }

  using DInputStream::read;
  int32_t available() override { return static_cast<int32_t>(size_ - pos_); }
  // Raises ArrayIndexOutOfBoundsException unless [off, off + len) lies inside b.
  int32_t read(zan::lang::DbyteArrayPtr b, int32_t off, int32_t len) override;
  int32_t read() override;
  void close() override;
  void reset() override { pos_ = 0; }
  // A negative n skips nothing.
  int64_t skip(int64_t n) override;

 private:
  D7zipInputStream() = default;

  std::unique_ptr<uint8_t[]> data_;
  uint32_t size_ = 0;
  uint32_t pos_ = 0;
};

}  // namespace zan::io
