// What a test window shows and the messages it has received, for the tests that present through
// a real (dummy-driver) window.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "wince/WinCE.h"

namespace test_support {

// The colour shown at a window pixel, as RGB565: read back through the window's renderer, or
// from the window surface the presenter draws into; 0xAAAA outside the window.
inline uint16_t ShownAt(SDL_Window* window, int x, int y) {
  uint16_t pixel = 0xAAAA;
  if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
    SDL_Rect one{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGB565, &pixel, 2), 0)
        << SDL_GetError();
    return pixel;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  EXPECT_NE(surface, nullptr) << SDL_GetError();
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return pixel;
  uint32_t word = 0;
  std::memcpy(&word, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
  Uint8 red = 0;
  Uint8 green = 0;
  Uint8 blue = 0;
  SDL_GetRGB(word, surface->format, &red, &green, &blue);
  return displaykit::RGB565(red, green, blue);
}

// Takes and dispatches every message waiting, in order.
inline std::vector<MSG> DrainMessages() {
  std::vector<MSG> taken;
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessage(&message);
    taken.push_back(message);
  }
  return taken;
}

}  // namespace test_support
