// A module of the sound kit (ProTracker MOD and the other tracker formats libxmp reads), kept as
// the kit's own copy of the file. Loading checks the whole file and needs no open output; each
// music channel that plays it runs its own player over the copy. Freeing it (free, a new load or
// the destructor) first stops every channel that plays it, under the mixer lock.
#pragma once

#include <cstddef>
#include <memory>

namespace soundkit {
struct ModuleData;
}

class hssMusic {
 public:
  hssMusic();
  ~hssMusic();
  hssMusic(const hssMusic&) = delete;
  hssMusic& operator=(const hssMusic&) = delete;

  // Checks and copies the `size` bytes at `data` (a whole file), never reading past them.
  // Answers soundkit::kOk or kBadData, leaving the music empty.
  int load(const void* data, size_t size);
  void free();
  bool isLoaded() const { return data_ != nullptr; }

  // The module file, for the kit's music channels; null while empty.
  const soundkit::ModuleData* data() const { return data_.get(); }

 private:
  std::unique_ptr<const soundkit::ModuleData> data_;
};
