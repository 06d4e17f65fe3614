// The lone archive of an entry as the decoder reads it: its start header and table from memory,
// its packed bytes from the caller's file, which is moved only when it is not already where the
// next bytes are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sevenzip/SevenZip.h"
#include "sevenzip/detail/LoneEntry.h"

namespace sevenzip {

class SplicedInput : public InputStream {
 public:
  SplicedInput(InputStream& file, const LoneEntry& entry);

 private:
  static int readSpliced(InputStream* self, const void** data, size_t wanted, size_t* size);
  static int seekSpliced(InputStream* self, uint64_t position);

  void handOut(const std::string& bytes, uint64_t offset, const void** data, size_t wanted,
               size_t* size);
  int readPacked(const void** data, size_t wanted, size_t* size);

  InputStream& file_;
  const LoneEntry& entry_;
  uint64_t position_ = 0;
  uint64_t filePosition_;
};

}  // namespace sevenzip
