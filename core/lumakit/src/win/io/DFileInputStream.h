// Reads a file beside the program, unbuffered: every read is one call to the file system.
// Paths use "/" separators relative to the program folder (see DFileName). Every failure of the
// file system raises IOException; read() at the end of the file raises EOFException, while the
// array reads answer 0 there.
#pragma once

#include "win/io/DFileHandle.h"
#include "win/io/DFileInputStream.ptr"
#include "win/io/DInputStream.h"
#include "win/lang/DString.h"

namespace zan::io {

class DFileInputStream : public DInputStream {
 public:
  // Opens an existing regular file for reading; a null path raises NullPointerException, a
  // missing file or a refused name IOException.
  static DFileInputStreamPtr open(zan::lang::DStringPtr path);

  void finalize() override { close(); }
  const char* getClassName() const override { return "DFileInputStream"; }

  // The bytes from the position to the end of the file; the position stays.
  int32_t available() override;
  // Reads up to len bytes into the raw buffer; 0 at the end. A null buffer raises
  // NullPointerException, a negative len IndexOutOfBoundsException.
  int32_t read(uint8_t* buffer, int32_t len) override;
  // A null b, an off above b's length or a len of 0 raise IOException; a negative off or len, or
  // off + len past b, raise ArrayIndexOutOfBoundsException. 0 at the end of the file.
  int32_t read(zan::lang::DbyteArrayPtr b, int32_t off, int32_t len) override;
  using DInputStream::read;
  int32_t read() override;
  void close() override { file_.reset(); }
  // Back to the start of the file.
  void reset() override;
  // Moves on by the low 32 bits of n (past the end is allowed) and answers the distance moved;
  // a negative n skips nothing.
  int64_t skip(int64_t n) override;

 private:
  DFileInputStream() = default;

  DFileHandle file_;
};

}  // namespace zan::io
