// The format the mixer produces: the rate and layout the speaker was opened with.
#pragma once

namespace soundkit {

struct OutputFormat {
  int rate = 0;
  int bits = 16;
  // 1 (mono) or 2 (stereo, interleaved left then right).
  int channels = 2;
};

}  // namespace soundkit
