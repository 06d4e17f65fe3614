// The decoded data of a sound, shared by every player made over it: the kit's own copy of a
// sample or a module. Loading hands the kit a whole file in memory; the kit copies what it keeps,
// so the caller's buffer can go as soon as load returns. Destroying a source frees the kit's
// data, which first stops every kit channel still playing it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/microedition/media/DPlayerSource.ptr"
#include "win/lang/DObject.h"

class hssSpeaker;

namespace zan::microedition::media {

class DPlayerSource : public zan::lang::DObject {
 public:
  const char* getClassName() const override { return "DPlayerSource"; }

  // True when the kit took the `size` bytes at `data` (a whole file).
  virtual bool load(const uint8_t* data, size_t size) = 0;
  virtual bool isLoaded() const = 0;
  // Starts the data on a free kit channel of its kind: the global channel index, or a negative
  // value when none is free, nothing is loaded or the output is closed.
  virtual int play(hssSpeaker& speaker) const = 0;
};

}  // namespace zan::microedition::media
