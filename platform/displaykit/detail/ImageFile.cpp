/*
 * Loads a picture from a device path or from memory and picks the decoder by the leading bytes.
 * The file route reads everything into a buffer and then takes the memory route, so both accept
 * the same formats. A bad path, an unreadable file and a picture that does not decode all come
 * back as null.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "wince/WinCE.h"

namespace displaykit {

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The device path ("\" separators, UTF-16) as a host path, as the file stand-in turns it; empty
// when the text holds a unit no file name can.
std::string HostPathOf(std::u16string_view devicePath) {
  return wince::hostPathOf(devicePath).value_or(std::string());
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return false;
  }
  const auto size = std::filesystem::file_size(path, error);
  // Checked before the buffer is allocated, so an oversized file costs no memory.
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
  // A file that shrank after it was measured yields fewer bytes and is refused.
  return static_cast<size_t>(in.gcount()) == bytes.size();
}

}  // namespace

KeyedSurfacePtr LoadImageFile(std::u16string_view fullPath) {
  std::vector<uint8_t> bytes;
  const std::string hostPath = HostPathOf(fullPath);
  if (hostPath.empty() || !ReadWholeFile(hostPath, bytes) || bytes.empty()) {
    return nullptr;
  }
  return LoadImageMemory(bytes.data(), bytes.data() + bytes.size());
}

KeyedSurfacePtr LoadImageMemory(const uint8_t* begin, const uint8_t* end) {
  if (begin == nullptr || end <= begin) {
    return nullptr;
  }
  const auto size = static_cast<size_t>(end - begin);
  const bool isPng =
      size >= sizeof(kPngSignature) && std::equal(kPngSignature, std::end(kPngSignature), begin);
  // The file's extension plays no part: whatever lacks the PNG signature is tried as JPEG.
  return isPng ? DecodePng(begin, size) : DecodeJpeg(begin, size);
}

}  // namespace displaykit
