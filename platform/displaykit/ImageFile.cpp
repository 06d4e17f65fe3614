/*
 * Turns a device path or a block of encoded bytes into a decoded image. A file load converts the
 * path to UTF-8, reads the whole file into memory and hands the bytes to the in-memory loader,
 * which picks the decoder from the leading bytes alone, so a file's extension plays no part. Every
 * failure on the way ends as a null image.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>
#include <vector>

#include "displaykit/DisplayKit.h"

namespace displaykit {

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The device path ("\" separators, UTF-16) as a host path ("/" separators, UTF-8).
std::string HostPathOf(std::u16string_view devicePath) {
  std::string out;
  for (size_t i = 0; i < devicePath.size(); ++i) {
    const char16_t unit = devicePath[i];
    char32_t code = unit;
    if (unit == u'\\') {
      code = U'/';
    } else if (IsHighSurrogate(unit) && i + 1 < devicePath.size() &&
               IsLowSurrogate(devicePath[i + 1])) {
      // A pair carries ten bits in each half: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
             (static_cast<char32_t>(devicePath[i + 1]) - 0xDC00);
      // The low half is already used; without this step it would come round again as a lone
      // surrogate.
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      code = kReplacementCharacter;
    }
    AppendUtf8(code, out);
  }
  return out;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return false;
  }
  // The size is checked before the buffer is allocated, so an oversized file costs no memory.
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxImageFileBytes) {
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  try {
    bytes.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A short read fails here, while an empty file passes with no bytes and is turned away by
  // LoadImageFile.
  return static_cast<size_t>(in.gcount()) == bytes.size();
}

}  // namespace

KeyedSurfacePtr LoadImageFile(std::u16string_view fullPath) {
  std::vector<uint8_t> bytes;
  if (fullPath.empty() || !ReadWholeFile(HostPathOf(fullPath), bytes) || bytes.empty()) {
    return nullptr;
  }
  return LoadImageMemory(bytes.data(), bytes.data() + bytes.size());
}

KeyedSurfacePtr LoadImageMemory(const uint8_t* begin, const uint8_t* end) {
  if (begin == nullptr || end <= begin) {
    return nullptr;
  }
  const auto size = static_cast<size_t>(end - begin);
  // The length test must come first, because the comparison reads eight bytes from begin.
  const bool isPng =
      size >= sizeof(kPngSignature) && std::equal(kPngSignature, std::end(kPngSignature), begin);
  return isPng ? DecodePng(begin, size) : DecodeJpeg(begin, size);
}

}  // namespace displaykit
