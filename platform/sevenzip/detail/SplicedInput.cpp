/*
 * Presents three pieces as one continuous file: start header, packed bytes, table. position_
 * counts within that whole and picks the piece, while filePosition_ remembers where the caller's
 * file stands, so consecutive packed reads need no seek. The file and the entry are held by
 * reference and must outlive this object.
 */
#include "sevenzip/detail/SplicedInput.h"

#include <algorithm>

namespace sevenzip {

namespace {

constexpr uint64_t kPositionUnknown = UINT64_MAX;

}  // namespace

SplicedInput::SplicedInput(InputStream& file, const LoneEntry& entry)
    : file_(file), entry_(entry), filePosition_(kPositionUnknown) {
  read = readSpliced;
  seek = seekSpliced;
  length = entry.startHeader.size() + entry.packSize + entry.table.size();
}

int SplicedInput::readSpliced(InputStream* self, const void** data, size_t wanted, size_t* size) {
  auto* in = static_cast<SplicedInput*>(self);
  const uint64_t packedFrom = in->entry_.startHeader.size();
  const uint64_t packedTo = packedFrom + in->entry_.packSize;
  // With a 32-byte header and 100 packed bytes, positions 0 to 31 come from the header, 32 to 131
  // from the file and the rest from the table. A read stops at the end of its piece.
  if (in->position_ < packedFrom) {
    in->handOut(in->entry_.startHeader, in->position_, data, wanted, size);
    return 0;
  }
  if (in->position_ >= packedTo) {
    in->handOut(in->entry_.table, in->position_ - packedTo, data, wanted, size);
    return 0;
  }
  return in->readPacked(data, wanted, size);
}

int SplicedInput::seekSpliced(InputStream* self, uint64_t position) {
  auto* in = static_cast<SplicedInput*>(self);
  if (position > in->length) return 1;
  in->position_ = position;
  return 0;
}

void SplicedInput::handOut(const std::string& bytes, uint64_t offset, const void** data,
                           size_t wanted, size_t* size) {
  *data = bytes.data();
  *size = 0;
  // Past the table this leaves size 0, the end of the file.
  if (offset >= bytes.size()) return;
  *data = bytes.data() + offset;
  *size = std::min(wanted, static_cast<size_t>(bytes.size() - offset));
  position_ += *size;
}

int SplicedInput::readPacked(const void** data, size_t wanted, size_t* size) {
  const uint64_t offset = position_ - entry_.startHeader.size();
  const uint64_t at = entry_.packStart + offset;
  if (filePosition_ != at) {
    // Stays unknown if the seek fails, so the next read seeks again.
    filePosition_ = kPositionUnknown;
    if (file_.seek(&file_, at) != 0) return 1;
    filePosition_ = at;
  }
  const size_t asked = static_cast<size_t>(std::min<uint64_t>(wanted, entry_.packSize - offset));
  size_t got = 0;
  if (file_.read(&file_, data, asked, &got) != 0 || got > asked) {
    filePosition_ = kPositionUnknown;
    return 1;
  }
  filePosition_ += got;
  position_ += got;
  *size = got;
  return 0;
}

}  // namespace sevenzip
