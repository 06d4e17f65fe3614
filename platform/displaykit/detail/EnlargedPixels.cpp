/*
 * Converts a rectangle of an RGB565 frame to 32-bit pixels and enlarges it by a whole factor. Each
 * source row is converted and widened once into its first output row, which is then copied for the
 * remaining scale - 1 rows. Scales 1 to 4 have their own row routines, which take four pixels at a
 * time where SSE2 is available; larger scales go pixel by pixel. The vector and scalar conversions
 * must give identical words, since one row can use both.
 */
#include "displaykit/detail/EnlargedPixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace displaykit {

namespace {

// Repeats the top bits in the low ones so the full range is reached: 31 becomes 248 | 7 = 255, and
// 0 stays 0.
uint32_t Widen5(uint32_t value) {
  return (value << 3) | (value >> 2);
}
uint32_t Widen6(uint32_t value) {
  return (value << 2) | (value >> 4);
}

#if defined(__SSE2__)
// The layout as shift counts and mask for the vector shifts.
struct VectorLayout {
  // The shift counts are known only at run time, so they sit in the low part of a register, as
  // _mm_sll_epi32 expects; alpha is repeated in all four lanes.
  explicit VectorLayout(const PixelLayout& layout)
      : red(_mm_cvtsi32_si128(static_cast<int>(layout.redShift))),
        green(_mm_cvtsi32_si128(static_cast<int>(layout.greenShift))),
        blue(_mm_cvtsi32_si128(static_cast<int>(layout.blueShift))),
        alpha(_mm_set1_epi32(static_cast<int>(layout.alphaMask))) {}
  __m128i red;
  __m128i green;
  __m128i blue;
  __m128i alpha;
};

// Reads exactly four pixels, with no alignment needed, and widens each to a 32-bit lane. Red needs
// no mask because the upper half of the lane is zero.
__m128i ConvertFour(const uint16_t* from, const VectorLayout& layout) {
  const __m128i pixels = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)),
                                            _mm_setzero_si128());
  const __m128i red = _mm_srli_epi32(pixels, 11);
  const __m128i green = _mm_and_si128(_mm_srli_epi32(pixels, 5), _mm_set1_epi32(0x3F));
  const __m128i blue = _mm_and_si128(pixels, _mm_set1_epi32(0x1F));
  const __m128i red8 = _mm_or_si128(_mm_slli_epi32(red, 3), _mm_srli_epi32(red, 2));
  const __m128i green8 = _mm_or_si128(_mm_slli_epi32(green, 2), _mm_srli_epi32(green, 4));
  const __m128i blue8 = _mm_or_si128(_mm_slli_epi32(blue, 3), _mm_srli_epi32(blue, 2));
  return _mm_or_si128(
      _mm_or_si128(_mm_sll_epi32(red8, layout.red), _mm_sll_epi32(green8, layout.green)),
      _mm_or_si128(_mm_sll_epi32(blue8, layout.blue), layout.alpha));
}

// Four converted pixels as Scale stores of four words: the shuffles pick which of the four each
// word repeats.
template <int32_t Scale>
void StoreEnlarged(__m128i four, __m128i* to) {
  if constexpr (Scale == 1) {
    _mm_storeu_si128(to, four);
  } else if constexpr (Scale == 2) {
    _mm_storeu_si128(to, _mm_unpacklo_epi32(four, four));
    _mm_storeu_si128(to + 1, _mm_unpackhi_epi32(four, four));
  } else if constexpr (Scale == 3) {
    // _MM_SHUFFLE names the highest lane first, so pixels a b c d are stored as aaab, bbcc, cddd.
    _mm_storeu_si128(to, _mm_shuffle_epi32(four, _MM_SHUFFLE(1, 0, 0, 0)));
    _mm_storeu_si128(to + 1, _mm_shuffle_epi32(four, _MM_SHUFFLE(2, 2, 1, 1)));
    _mm_storeu_si128(to + 2, _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 3, 3, 2)));
  } else {
    static_assert(Scale == 4);
    _mm_storeu_si128(to, _mm_shuffle_epi32(four, _MM_SHUFFLE(0, 0, 0, 0)));
    _mm_storeu_si128(to + 1, _mm_shuffle_epi32(four, _MM_SHUFFLE(1, 1, 1, 1)));
    _mm_storeu_si128(to + 2, _mm_shuffle_epi32(four, _MM_SHUFFLE(2, 2, 2, 2)));
    _mm_storeu_si128(to + 3, _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 3, 3, 3)));
  }
}
#endif

// One row, each pixel converted and repeated Scale times.
template <int32_t Scale>
void EnlargeRow(const uint16_t* from, int32_t count, const PixelLayout& layout, uint32_t* out) {
  int32_t x = 0;
#if defined(__SSE2__)
  const VectorLayout vector(layout);
  for (; x + 4 <= count; x += 4) {
    StoreEnlarged<Scale>(ConvertFour(from + x, vector),
                         reinterpret_cast<__m128i*>(out + static_cast<ptrdiff_t>(x) * Scale));
  }
#endif
  // Takes the zero to three pixels left over, or the whole row without SSE2. With count 10 and
  // Scale 3 the vector loop fills words 0 to 23 and this one 24 to 29, so nothing is written past
  // the row.
  for (; x < count; ++x) {
    std::fill_n(out + static_cast<ptrdiff_t>(x) * Scale, Scale, ConvertPixel(from[x], layout));
  }
}

void EnlargeRowBy(int32_t scale, const uint16_t* from, int32_t count, const PixelLayout& layout,
                  uint32_t* out) {
  switch (scale) {
    case 1:
      EnlargeRow<1>(from, count, layout, out);
      return;
    case 2:
      EnlargeRow<2>(from, count, layout, out);
      return;
    case 3:
      EnlargeRow<3>(from, count, layout, out);
      return;
    case 4:
      EnlargeRow<4>(from, count, layout, out);
      return;
    default:
      for (int32_t x = 0; x < count; ++x) {
        std::fill_n(out + static_cast<ptrdiff_t>(x) * scale, scale, ConvertPixel(from[x], layout));
      }
      return;
  }
}

}  // namespace

uint32_t ConvertPixel(uint16_t pixel, const PixelLayout& layout) {
  const uint32_t value = pixel;
  return (Widen5(value >> 11) << layout.redShift) |
         (Widen6((value >> 5) & 0x3F) << layout.greenShift) |
         (Widen5(value & 0x1F) << layout.blueShift) | layout.alphaMask;
}

// The frame is packed, frameWidth pixels per row, while pitch counts bytes. The rectangle's
// top-left lands at out itself: with frameWidth 10, rect {2, 1, 4, 3} and scale 2, reading starts
// at pixel 12 and fills four output rows of 16 bytes. The caller must keep the rectangle inside
// the frame.
void EnlargeConverted(const uint16_t* frame, int32_t frameWidth, const Rect& rect, int32_t scale,
                      const PixelLayout& layout, uint8_t* out, int32_t pitch) {
  const int32_t count = rect.right - rect.left;
  if (count < 1 || rect.bottom <= rect.top || scale < 1) {
    return;
  }
  const size_t rowBytes =
      static_cast<size_t>(count) * static_cast<size_t>(scale) * sizeof(uint32_t);
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    uint8_t* first = out + static_cast<ptrdiff_t>(y - rect.top) * scale * pitch;
    EnlargeRowBy(scale, frame + static_cast<ptrdiff_t>(y) * frameWidth + rect.left, count, layout,
                 reinterpret_cast<uint32_t*>(first));
    // The row's other copies are the first one again.
    for (int32_t copy = 1; copy < scale; ++copy) {
      // Copies only the bytes just written, so whatever lies between the row's end and the pitch
      // stays as it was.
      std::memcpy(first + static_cast<ptrdiff_t>(copy) * pitch, first, rowBytes);
    }
  }
}

}  // namespace displaykit
