// A sample of the sound kit: a RIFF WAVE file (PCM 8 or 16 bit, or MS-ADPCM; mono or stereo)
// decoded into the kit's own memory. Loading needs no open output. Freeing it (free, a new load
// or the destructor) first stops every channel that plays it, under the mixer lock, so the
// mixing thread never reads freed samples.
#pragma once

#include <cstddef>
#include <memory>

namespace soundkit {
struct SampleData;
}

class hssSound {
 public:
  hssSound();
  ~hssSound();
  hssSound(const hssSound&) = delete;
  hssSound& operator=(const hssSound&) = delete;

  // Decodes the `size` bytes at `data` (a whole file) and never reads past them. Answers
  // soundkit::kOk, or kBadData (damaged or truncated) / kUnsupportedEncoding, leaving the sound
  // empty. The caller may free its buffer afterwards.
  int load(const void* data, size_t size);
  void free();
  bool isLoaded() const { return data_ != nullptr; }

  int sampleRate() const;
  int channelCount() const;
  size_t frameCount() const;

  // The decoded frames, for the kit's mixer; null while empty.
  const soundkit::SampleData* data() const { return data_.get(); }

 private:
  std::unique_ptr<const soundkit::SampleData> data_;
};
