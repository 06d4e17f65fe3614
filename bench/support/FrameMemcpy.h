// The yardstick of the drawing benchmarks: one memcpy of a whole RGB565 frame.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "displaykit/DisplayKit.h"

namespace bench_support {

// Seconds for one memcpy of a width x height RGB565 frame: the median of many batches, so a
// busy machine moves the ratio little.
inline double frameMemcpySeconds(int32_t width, int32_t height) {
  using Clock = std::chrono::steady_clock;
  const size_t bytes = static_cast<size_t>(displaykit::Surface::PitchFor(width)) * height;
  std::vector<uint8_t> from(bytes, 0x5A);
  std::vector<uint8_t> to(bytes);
  constexpr int kBatches = 31;
  constexpr int kCopiesPerBatch = 100;
  std::vector<double> batches;
  for (int batch = 0; batch < kBatches; ++batch) {
    const auto start = Clock::now();
    for (int i = 0; i < kCopiesPerBatch; ++i) {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> spent = Clock::now() - start;
    batches.push_back(spent.count() / kCopiesPerBatch);
  }
  std::nth_element(batches.begin(), batches.begin() + kBatches / 2, batches.end());
  return batches[kBatches / 2];
}

}  // namespace bench_support
