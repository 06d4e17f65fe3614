// The display kit's full-screen work at the two shipped screen sizes. Besides the time, each
// benchmark reports "x_memcpy": its time per frame over the time of one memcpy of the frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "support/FrameMemcpy.h"

using namespace displaykit;

namespace {

using Clock = std::chrono::steady_clock;

double MemcpySeconds(int32_t width, int32_t height) {
  return bench_support::frameMemcpySeconds(width, height);
}

// Runs the frame for every iteration and reports its ratio to a memcpy of the frame.
template <typename Frame>
void MeasureFrames(benchmark::State& state, int32_t width, int32_t height, Frame frame) {
  const double memcpySeconds = MemcpySeconds(width, height);
  const auto start = Clock::now();
  for (auto _ : state) {
    frame();
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> spent = Clock::now() - start;
  const double perFrame = spent.count() / static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = perFrame / memcpySeconds;
  state.SetBytesProcessed(state.iterations() * int64_t{Surface::PitchFor(width)} * height);
}

KeyedSurfacePtr PatternSurface(int32_t width, int32_t height, int32_t colourKey) {
  auto keyed = MakeKeyedSurface(Surface::Create(width, height), colourKey);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // About one pixel in eight is the key, as in sprite-heavy screens.
      keyed->surface->At(x, y) = ((x ^ y) & 7) == 0 ? kColourKey : static_cast<uint16_t>(x * y);
    }
  }
  return keyed;
}

RasterContext ContextOn(KeyedSurface* target) {
  RasterContext context;
  context.target = target;
  context.clipRight = target->surface->width;
  context.clipBottom = target->surface->height;
  return context;
}

void BM_Memcpy(benchmark::State& state) {
  const auto width = static_cast<int32_t>(state.range(0));
  const auto height = static_cast<int32_t>(state.range(1));
  const size_t bytes = static_cast<size_t>(Surface::PitchFor(width)) * height;
  std::vector<uint8_t> from(bytes, 0x5A);
  std::vector<uint8_t> to(bytes);
  MeasureFrames(state, width, height, [&] {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
  });
}

void BM_FillRect(benchmark::State& state) {
  const auto width = static_cast<int32_t>(state.range(0));
  const auto height = static_cast<int32_t>(state.range(1));
  auto target = PatternSurface(width, height, kNoColourKey);
  RasterContext context = ContextOn(target.get());
  uint16_t colour = 0;
  MeasureFrames(state, width, height, [&] { FillRect(&context, 0, 0, width, height, ++colour); });
}

void BM_KeyedBlit(benchmark::State& state) {
  const auto width = static_cast<int32_t>(state.range(0));
  const auto height = static_cast<int32_t>(state.range(1));
  auto target = PatternSurface(width, height, kNoColourKey);
  auto source = PatternSurface(width, height, kColourKey);
  RasterContext context = ContextOn(target.get());
  MeasureFrames(state, width, height, [&] { Blit(&context, 0, 0, source.get(), nullptr); });
}

// The whole present of one frame without a window: target the back buffer, blit the
// off-screen surface with key -1, swap, drop the target.
void BM_PresentedFrame(benchmark::State& state) {
  const auto width = static_cast<int32_t>(state.range(0));
  const auto height = static_cast<int32_t>(state.range(1));
  DisplayDevice device(nullptr, DisplayParameters{width, height, 0, 1});
  Display* display = device.GetDisplay();
  auto offscreen = PatternSurface(width, height, kNoColourKey);
  MeasureFrames(state, width, height, [&] {
    if (display->BeginScene() != 0) {
      Surface* backBuffer = display->GetBackBuffer();
      device.SetRenderTarget(backBuffer, Rect{0, 0, width, height});
    }
    Blit(device.GetContext(), 0, 0, offscreen.get(), nullptr);
    display->Swap(0);
    device.ReleaseRenderTarget();
  });
}

// The two shipped screens.
void ScreenSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({240, 320})->Args({480, 640});
}

BENCHMARK(BM_Memcpy)->Apply(ScreenSizes);
BENCHMARK(BM_FillRect)->Apply(ScreenSizes);
BENCHMARK(BM_KeyedBlit)->Apply(ScreenSizes);
BENCHMARK(BM_PresentedFrame)->Apply(ScreenSizes);

}  // namespace

BENCHMARK_MAIN();
