// Full-screen drawRGB through the drawing context at the two shipped screen sizes, with and
// without alpha. Besides the time, each benchmark reports "x_memcpy": its time per frame over
// the time of one memcpy of the RGB565 frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "support/FrameMemcpy.h"
#include "win/lang/DintArray.h"
#include "win/microedition/lcdui/DGraphics.h"

using namespace zan::lang;
using namespace zan::microedition::lcdui;

namespace {

using Clock = std::chrono::steady_clock;

double memcpySeconds(int32_t width, int32_t height) {
  return bench_support::frameMemcpySeconds(width, height);
}

// A frame of ARGB pixels with every alpha from 0 to 255 and varied colours.
DintArrayPtr argbFrame(int32_t width, int32_t height) {
  DintArrayPtr pixels = new DintArray(width * height);
  int32_t* out = pixels->data();
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t alpha = static_cast<uint32_t>(x + y) & 0xFF;
      const uint32_t colour = static_cast<uint32_t>(x * 7919 + y * 104729) & 0xFFFFFF;
      out[y * width + x] = static_cast<int32_t>((alpha << 24) | colour);
    }
  }
  return pixels;
}

void drawRgbFrames(benchmark::State& state, bool processAlpha) {
  const auto width = static_cast<int32_t>(state.range(0));
  const auto height = static_cast<int32_t>(state.range(1));
  const double baseline = memcpySeconds(width, height);
  displaykit::KeyedSurfacePtr target = displaykit::MakeKeyedSurface(
      displaykit::Surface::Create(width, height), displaykit::kNoColourKey);
  DGraphicsPtr graphics = new DGraphics(target.get());
  graphics->setColor(0x336699);
  graphics->fillRect(0, 0, width, height);
  DintArrayPtr pixels = argbFrame(width, height);
  const auto start = Clock::now();
  for (auto _ : state) {
    graphics->drawRGB(pixels, 0, width, 0, 0, width, height, processAlpha);
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> spent = Clock::now() - start;
  const double perFrame = spent.count() / static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = perFrame / baseline;
  state.SetBytesProcessed(state.iterations() * int64_t{width} * height * 4);
}

void BM_DrawRgbAlpha(benchmark::State& state) {
  drawRgbFrames(state, true);
}

void BM_DrawRgbOpaque(benchmark::State& state) {
  drawRgbFrames(state, false);
}

void screenSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({240, 320})->Args({480, 640});
}

BENCHMARK(BM_DrawRgbAlpha)->Apply(screenSizes);
BENCHMARK(BM_DrawRgbOpaque)->Apply(screenSizes);

}  // namespace

BENCHMARK_MAIN();
