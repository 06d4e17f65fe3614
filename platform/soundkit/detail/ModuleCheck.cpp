/*
 * Decides whether the bytes of a module file are complete enough to keep. A file with a known MOD
 * signature is first measured against the size its own header calls for. Whatever passes, and any
 * file without such a signature, is then loaded once by libxmp as a trial, and that result is the
 * answer.
 */
#include "soundkit/detail/ModuleCheck.h"

#include <xmp.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "soundkit/detail/Owners.h"

namespace soundkit {
namespace {

// The layout of a 31-instrument ProTracker-style MOD.
constexpr size_t kSampleCount = 31;
constexpr size_t kTitleSize = 20;
constexpr size_t kSampleHeaderSize = 30;
constexpr size_t kSampleLengthOffset = 22;
constexpr size_t kSongLengthOffset = kTitleSize + kSampleCount * kSampleHeaderSize;  // 950
constexpr size_t kOrderTableOffset = kSongLengthOffset + 2;
constexpr size_t kOrderTableSize = 128;
constexpr size_t kSignatureOffset = kOrderTableOffset + kOrderTableSize;  // 1080
constexpr size_t kPatternDataOffset = kSignatureOffset + 4;
constexpr size_t kRowsPerPattern = 64;
constexpr size_t kBytesPerNote = 4;

// Channel count named by a MOD signature, or nothing when the signature is not a MOD one.
std::optional<size_t> channelsOfSignature(const uint8_t* s) {
  const auto is = [s](const char* id) { return std::memcmp(s, id, 4) == 0; };
  if (is("M.K.") || is("M!K!") || is("M&K!") || is("FLT4") || is("4CHN")) {
    return 4;
  }
  if (is("FLT8") || is("OCTA") || is("CD81")) {
    return 8;
  }
  const auto digit = [](uint8_t c) { return c >= '0' && c <= '9'; };
  // "6CHN" gives 6. "0CHN" gives 0, which modIsWhole refuses.
  if (digit(s[0]) && s[1] == 'C' && s[2] == 'H' && s[3] == 'N') {
    return static_cast<size_t>(s[0] - '0');
  }
  // "12CH" gives 12; "CN" is accepted as the ending as well.
  if (digit(s[0]) && digit(s[1]) && s[2] == 'C' && (s[3] == 'H' || s[3] == 'N')) {
    return static_cast<size_t>((s[0] - '0') * 10 + (s[1] - '0'));
  }
  return std::nullopt;
}

// A MOD with a known signature must hold every pattern its song uses and all its sample data.
bool modIsWhole(const uint8_t* data, size_t size, size_t channels) {
  const size_t songLength = data[kSongLengthOffset];
  // The song length bounds the search below: zero would leave max_element no entry to read, and
  // more than 128 would run past the order table.
  if (channels == 0 || songLength == 0 || songLength > kOrderTableSize) {
    return false;
  }
  const uint8_t* orders = data + kOrderTableOffset;
  // Patterns are numbered from 0, so the highest number used plus one is the count stored. With 4
  // channels a pattern takes 64 * 4 * 4 = 1024 bytes, so a highest number of 2 needs 1084 + 3072
  // bytes before any samples.
  const size_t patterns = *std::max_element(orders, orders + songLength) + 1u;
  size_t needed = kPatternDataOffset + patterns * kRowsPerPattern * channels * kBytesPerNote;
  for (size_t i = 0; i < kSampleCount; ++i) {
    const uint8_t* length = data + kTitleSize + i * kSampleHeaderSize + kSampleLengthOffset;
    // Sample lengths are big-endian counts of 16-bit words: bytes 0x01 0x00 mean 512 bytes.
    needed += 2u * ((static_cast<size_t>(length[0]) << 8) | length[1]);
  }
  return needed <= size;
}

bool libxmpLoads(const uint8_t* data, size_t size) {
  XmpContextPtr context(xmp_create_context());
  // The size is passed to libxmp as a long, which has 32 bits on some platforms.
  if (!context || size > static_cast<size_t>(INT32_MAX)) {
    return false;
  }
  if (xmp_load_module_from_memory(context.get(), data, static_cast<long>(size)) != 0) {
    return false;
  }
  xmp_release_module(context.get());
  return true;
}

}  // namespace

bool moduleIsComplete(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0) {
    return false;
  }
  // Shorter data has no full header to read, so libxmp alone judges it.
  if (size >= kPatternDataOffset) {
    const std::optional<size_t> channels = channelsOfSignature(data + kSignatureOffset);
    if (channels && !modIsWhole(data, size, *channels)) {
      return false;
    }
  }
  return libxmpLoads(data, size);
}

}  // namespace soundkit
