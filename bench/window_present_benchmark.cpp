// Presenting frames through a real window: the display kit's presenter in an X window (under an
// Xvfb of its own when no display is set: the program runs itself again under xvfb-run), with a
// frame that changed everywhere, one that changed in a strip of 594 pixels (a menu's focus
// moving) and one equal to the last presented, asking SDL for its software and its GL renderer
// (for the first the presenter draws into the window surface, as the program does), beside the
// former way (an RGB565 streaming texture cleared, copied and presented for every frame).
// Counter "x_memcpy": time per frame / one memcpy of a whole 240 x 320 RGB565 frame. "CPU" is
// the whole process's, so the GL driver's own threads count too.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "displaykit/detail/WindowPresenter.h"
#include "support/FrameMemcpy.h"

namespace {

using displaykit::Surface;
using displaykit::WindowPresenter;

constexpr int kWidth = 240;
constexpr int kHeight = 320;
// Asked for "software", the presenter draws into the window surface itself.
constexpr const char* kRenderers[] = {"software", "opengl"};
constexpr int kStripWidth = 54;  // 54 x 11: 594 pixels
constexpr int kStripHeight = 11;

double memcpySeconds() {
  static const double seconds = bench_support::frameMemcpySeconds(kWidth, kHeight);
  return seconds;
}

// Two frames that differ in every row, as an animated screen does.
std::unique_ptr<Surface> frameOf(uint16_t seed) {
  auto frame = Surface::Create(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) frame->At(x, y) = static_cast<uint16_t>(seed + x * 7 + y * 31);
  }
  return frame;
}

struct Window {
  explicit Window(const char* renderer) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
    window = SDL_CreateWindow("present benchmark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kWidth, kHeight, SDL_WINDOW_SHOWN);
  }
  ~Window() {
    presenter.reset();
    if (window != nullptr) SDL_DestroyWindow(window);
  }
  SDL_Window* window = nullptr;
  std::unique_ptr<WindowPresenter> presenter;
};

// The process's thread count, from /proc: GL drivers start threads of their own.
int threadCount() {
  FILE* status = fopen("/proc/self/status", "r");
  int threads = 0;
  char line[256];
  while (status != nullptr && fgets(line, sizeof line, status) != nullptr) {
    if (sscanf(line, "Threads: %d", &threads) == 1) break;
  }
  if (status != nullptr) fclose(status);
  return threads;
}

void report(benchmark::State& state, std::chrono::steady_clock::duration spent) {
  state.counters["threads"] = threadCount();
  const double perFrame =
      std::chrono::duration<double>(spent).count() / static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = perFrame / memcpySeconds();
}

// The first frame with a strip of it changed.
std::unique_ptr<Surface> stripOf(const Surface& frame) {
  auto changed = frameOf(0);
  for (int y = 0; y < kStripHeight; ++y) {
    for (int x = 0; x < kStripWidth; ++x) changed->At(60 + x, 150 + y) = ~frame.At(60 + x, 150 + y);
  }
  return changed;
}

// range(0): the renderer; range(1): 0 when every frame equals the one before, 1 when every frame
// differs from it everywhere, 2 when in a strip.
void PresenterShow(benchmark::State& state) {
  const char* renderer = kRenderers[state.range(0)];
  const bool changing = state.range(1) != 0;
  const bool strip = state.range(1) == 2;
  memcpySeconds();
  Window shown(renderer);
  if (shown.window != nullptr) {
    shown.presenter = WindowPresenter::Attach(shown.window, kWidth, kHeight);
  }
  if (!shown.presenter) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_RendererInfo info{};
  info.name = "window surface";
  if (SDL_Renderer* drawer = SDL_GetRenderer(shown.window)) SDL_GetRendererInfo(drawer, &info);
  state.SetLabel(std::string(info.name) + (strip      ? ", a strip changed"
                                           : changing ? ", changed frames"
                                                      : ", unchanged frames"));
  std::unique_ptr<Surface> frames[] = {frameOf(0), frameOf(1)};
  if (strip) frames[1] = stripOf(*frames[0]);
  shown.presenter->Show(*frames[0]);
  size_t next = 1;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    shown.presenter->Show(*frames[next]);
    if (changing) next ^= 1;
  }
  report(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(PresenterShow)->ArgsProduct({{0, 1}, {0, 1, 2}})->MeasureProcessCPUTime()->UseRealTime();

// The former presenting: an RGB565 texture the renderer converts, every frame, changed or not.
void FormerRgb565Show(benchmark::State& state) {
  const char* renderer = kRenderers[state.range(0)];
  memcpySeconds();
  Window shown(renderer);
  SDL_Renderer* drawer =
      shown.window != nullptr ? SDL_CreateRenderer(shown.window, -1, 0) : nullptr;
  SDL_Texture* texture = drawer != nullptr
                             ? SDL_CreateTexture(drawer, SDL_PIXELFORMAT_RGB565,
                                                 SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                             : nullptr;
  if (texture == nullptr) {
    state.SkipWithError(SDL_GetError());
    if (drawer != nullptr) SDL_DestroyRenderer(drawer);
    return;
  }
  // The window the former presenter made: enlarged to the largest whole scale of the desktop.
  SDL_Rect desktop{0, 0, kWidth, kHeight};
  SDL_GetDisplayUsableBounds(0, &desktop);
  const int scale = displaykit::WholeScaleToFit(kWidth, kHeight, desktop.w, desktop.h);
  SDL_SetWindowSize(shown.window, kWidth * scale, kHeight * scale);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(drawer, &info);
  state.SetLabel(std::string(info.name) + ", every frame");
  const std::unique_ptr<Surface> frame = frameOf(0);
  const SDL_Rect placed{0, 0, kWidth * scale, kHeight * scale};
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SDL_UpdateTexture(texture, nullptr, frame->pixels, frame->pitch);
    SDL_SetRenderDrawColor(drawer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(drawer);
    SDL_RenderCopy(drawer, texture, nullptr, &placed);
    SDL_RenderPresent(drawer);
  }
  report(state, std::chrono::steady_clock::now() - start);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(drawer);
}
BENCHMARK(FormerRgb565Show)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->UseRealTime();

// The floors beside them. One memcpy of the 32-bit picture a 240 x 320 frame fills at three times
// its size (720 x 960), in the same unit.
void PictureMemcpy(benchmark::State& state) {
  memcpySeconds();
  const size_t bytes = size_t{kWidth} * 3 * kHeight * 3 * sizeof(uint32_t);
  std::vector<uint8_t> from(bytes, 0x5A);
  std::vector<uint8_t> to(bytes);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
  }
  const double perCopy =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = perCopy / memcpySeconds();
}
BENCHMARK(PictureMemcpy)->UseRealTime();

// The floor in a window: the 720 x 960 window surface filled whole with one value and handed to
// the X server, every frame, in the same unit.
void WindowSurfaceFill(benchmark::State& state) {
  memcpySeconds();
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  SDL_Window* window =
      SDL_CreateWindow("present benchmark", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       kWidth * 3, kHeight * 3, SDL_WINDOW_SHOWN);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    state.SkipWithError(SDL_GetError());
    if (window != nullptr) SDL_DestroyWindow(window);
    return;
  }
  int value = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::memset(surface->pixels, value++ & 0xFF, static_cast<size_t>(surface->pitch) * surface->h);
    SDL_UpdateWindowSurface(window);
  }
  report(state, std::chrono::steady_clock::now() - start);
  SDL_DestroyWindow(window);
}
BENCHMARK(WindowSurfaceFill)->MeasureProcessCPUTime()->UseRealTime();

// Without a display, the program runs itself again in an Xvfb of its own.
void runUnderXvfbIfNeeded(char** argv) {
  const char* display = getenv("DISPLAY");
  if ((display != nullptr && *display != '\0') || getenv("WINDOW_PRESENT_IN_XVFB") != nullptr) {
    return;
  }
  setenv("WINDOW_PRESENT_IN_XVFB", "1", 1);
  std::vector<char*> arguments = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                  const_cast<char*>("-s"),
                                  const_cast<char*>("-screen 0 1280x1024x24 -nolisten tcp")};
  for (char** argument = argv; *argument != nullptr; ++argument) arguments.push_back(*argument);
  arguments.push_back(nullptr);
  execvp("xvfb-run", arguments.data());
  perror("window_present_benchmark: xvfb-run");
  exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  runUnderXvfbIfNeeded(argv);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  // As the program's window stand-in does: the window surface is plain memory, not a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "window_present_benchmark: no X display: %s\n", SDL_GetError());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
