// Writes a file beside the program, unbuffered: every write is one call to the file system.
// Paths use "/" separators relative to the program folder (see DFileName). Every failure of the
// file system raises IOException.
#pragma once

#include "win/io/DFileHandle.h"
#include "win/io/DFileOutputStream.ptr"
#include "win/io/DOutputStream.h"
#include "win/lang/DString.h"

namespace zan::io {

class DFileOutputStream : public DOutputStream {
 public:
  // Creates the file, emptying an existing one; a null path raises NullPointerException, a
  // failure or a refused name IOException.
  static DFileOutputStreamPtr open(zan::lang::DStringPtr path);
  // Creates the file new and exclusively: IOException when anything stands at the name already,
  // a symbolic link included (it is never followed), as for `open`'s failures.
  static DFileOutputStreamPtr openNew(zan::lang::DStringPtr path);

  void finalize() override { close(); }
  const char* getClassName() const override { return "DFileOutputStream"; }

  // Writes all len bytes. A null b, an off above b's length or a len of 0 raise IOException; a
  // negative off or len, or off + len past b, raise ArrayIndexOutOfBoundsException.
  void write(zan::lang::DbyteArrayPtr b, int32_t off, int32_t len) override;
  using DOutputStream::write;
  void write(int32_t value) override;
  // Puts the written data on the device.
  void flush() override;
  void close() override { file_.reset(); }

 private:
  DFileOutputStream() = default;
  static DFileOutputStreamPtr create(zan::lang::DStringPtr path, DWORD disposition);

  DFileHandle file_;
};

}  // namespace zan::io
