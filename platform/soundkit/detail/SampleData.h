// A decoded sample as the kit keeps it: signed 16-bit frames at the file's own rate, mono or
// interleaved stereo. Resampling to the output rate happens while mixing, so a sample loaded
// before the output opens plays at whatever rate the output gets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundkit {

struct SampleData {
  int rate = 0;
  // 1 or 2.
  int channels = 1;
  std::vector<int16_t> samples;

  size_t frameCount() const { return samples.size() / static_cast<size_t>(channels); }
};

}  // namespace soundkit
