// Drawing a 9 x 9 board of animated pieces through an image set on a 480 x 640 screen, one
// frame per iteration: 81 animation frames of two pieces each (a bead and a shine shown by its
// condition), every piece one clipped blit of the atlas. Besides the time, each benchmark
// reports "x_memcpy", its time per frame over one memcpy of the whole screen, and "set_bytes",
// the pixel memory of the atlas and the turned copies the draws made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Animation.h"
#include "AnimationArray.h"
#include "ImageManager.h"
#include "displaykit/DisplayKit.h"
#include "support/FrameMemcpy.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/lang/DbyteArray.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

using namespace zan::lang;
using gamelib::AnimationPtr;
using gamelib::ImageManager;
using gamelib::ImageManagerPtr;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kScreenWidth = 480;
constexpr int32_t kScreenHeight = 640;
constexpr int32_t kBoardSide = 9;
constexpr int32_t kCell = 52;
constexpr int32_t kBoardLeft = (kScreenWidth - kBoardSide * kCell) / 2;
constexpr int32_t kBoardTop = 120;
constexpr int32_t kBead = 48;
constexpr int32_t kShine = 16;
constexpr int32_t kAnimationFrames = 8;
constexpr int32_t kShineCondition = 1;

double MemcpySeconds() {
  return bench_support::frameMemcpySeconds(kScreenWidth, kScreenHeight);
}

struct Bytes {
  std::vector<uint8_t> data;
  Bytes& u8(int32_t v) {
    data.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& i16(int32_t v) { return u8(v >> 8).u8(v); }
};

// Frames 0-7: beads side by side; 8-15: shines under them. One animation of eight frames, each
// a bead with its shine.
Bytes boardDescription() {
  Bytes bytes;
  bytes.i16(2 * kAnimationFrames);
  for (int32_t f = 0; f < kAnimationFrames; ++f) bytes.i16(f * kBead).i16(0).i16(kBead).i16(kBead);
  for (int32_t f = 0; f < kAnimationFrames; ++f) {
    bytes.i16(f * kBead).i16(kBead).i16(kShine).i16(kShine);
  }
  bytes.i16(1).i16(kAnimationFrames);
  for (int32_t f = 0; f < kAnimationFrames; ++f) {
    bytes.u8(2);
    bytes.i16(2).i16(2).i16(f).u8(0);
    bytes.i16(10).i16(8).i16(kAnimationFrames + f).u8(kShineCondition);
  }
  bytes.u8(0);
  return bytes;
}

// About one pixel in eight is the colour key, as in round sprites.
DImagePtr boardAtlas() {
  DImagePtr atlas = DImage::createImage(kAnimationFrames * kBead, kBead + kShine);
  displaykit::Surface& pixels = *atlas->keyedSurface()->surface;
  for (int32_t y = 0; y < pixels.height; ++y) {
    for (int32_t x = 0; x < pixels.width; ++x) {
      pixels.At(x, y) =
          ((x ^ y) & 7) == 0 ? displaykit::kColourKey : static_cast<uint16_t>(x * 31 + y * 7);
    }
  }
  return atlas;
}

ImageManagerPtr boardSet() {
  const Bytes description = boardDescription();
  DbyteArrayPtr bytes = new DbyteArray(static_cast<int32_t>(description.data.size()));
  std::copy(description.data.begin(), description.data.end(), bytes->data());
  ImageManagerPtr set = new ImageManager();
  set->loadDescription(new zan::io::DByteArrayInputStream(bytes));
  set->setAtlas(boardAtlas());
  return set;
}

int64_t pixelBytes(const DImagePtr& image) {
  return image.isNull() ? 0 : int64_t{image->getWidth()} * image->getHeight() * 2;
}

void DrawBoard(benchmark::State& state) {
  const uint8_t mirror = static_cast<uint8_t>(state.range(0));
  ImageManagerPtr set = boardSet();
  AnimationPtr animation = set->getAnimations()->get(0);
  DImagePtr screen = DImage::createImage(kScreenWidth, kScreenHeight);
  DGraphicsPtr graphics = screen->getGraphics();
  std::vector<int32_t> frames(kBoardSide * kBoardSide);
  for (size_t i = 0; i < frames.size(); ++i) frames[i] = static_cast<int32_t>(i % kAnimationFrames);

  const double memcpySeconds = MemcpySeconds();
  const auto start = Clock::now();
  for (auto _ : state) {
    for (int32_t row = 0; row < kBoardSide; ++row) {
      for (int32_t column = 0; column < kBoardSide; ++column) {
        int32_t& frame = frames[row * kBoardSide + column];
        frame = set->drawAnimationFrame(graphics, animation, kBoardLeft + column * kCell,
                                        kBoardTop + row * kCell, frame, kShineCondition, mirror);
      }
    }
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double> spent = Clock::now() - start;
  const double perFrame = spent.count() / static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = perFrame / memcpySeconds;
  state.counters["set_bytes"] = static_cast<double>(pixelBytes(set->getAtlas()) +
                                                    pixelBytes(set->transformedAtlas(2)) * mirror);
  state.SetItemsProcessed(state.iterations() * kBoardSide * kBoardSide);
}

void Memcpy(benchmark::State& state) {
  const size_t bytes =
      static_cast<size_t>(displaykit::Surface::PitchFor(kScreenWidth)) * kScreenHeight;
  std::vector<uint8_t> from(bytes, 0x5A);
  std::vector<uint8_t> to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

}  // namespace

BENCHMARK(DrawBoard)->ArgName("mirror")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Memcpy)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
