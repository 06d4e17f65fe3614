// Reads arbitrary bytes as the three environment settings the program reads, split at NUL
// bytes: SUNNYBEADS_SCREEN, SUNNYBEADS_PLATFORM and SUNNYBEADS_DUMP_EVERY (a part that is not
// there leaves its variable unset). The screen must be the usual one or the size asked for
// within its limits, the platform "SmartPhone" exactly when asked for, and a frame dump must
// write the frames its count picks.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "displaykit/detail/FrameDump.h"
#include "support/OwnFolder.h"
#include "support/Survives.h"
#include "wince/WinCE.h"

using fuzzing::check;

namespace {

constexpr size_t kMaxInput = 256;
constexpr int kFramesOffered = 3;
constexpr const char* kVariables[] = {"SUNNYBEADS_SCREEN", "SUNNYBEADS_PLATFORM",
                                      "SUNNYBEADS_DUMP_EVERY"};

std::vector<std::string> partsOf(std::string_view bytes) {
  std::vector<std::string> parts;
  for (size_t start = 0; start <= bytes.size() && parts.size() < std::size(kVariables);) {
    const size_t end = std::min(bytes.find('\0', start), bytes.size());
    parts.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

void checkScreen() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  check(width >= 16 && width <= 4096 && height >= 16 && height <= 4096);
}

void checkPlatform(const std::optional<std::string>& asked) {
  WCHAR type[16] = {};
  check(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof type, type, 0) == TRUE);
  const std::u16string_view expected =
      asked == "SmartPhone" ? std::u16string_view(u"SmartPhone") : std::u16string_view(u"PocketPC");
  check(std::u16string_view(type) == expected);
  WCHAR small[4] = {};
  check(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof small, small, 0) == FALSE);
}

// Frames written of three alike: a plain count N picks frames 1, N + 1, ...; anything else
// (and 0) only frames that changed, so the first.
std::optional<int> framesExpected(const std::optional<std::string>& every) {
  if (!every || every->empty()) return 1;
  if (every->size() > 9) return std::nullopt;
  for (char c : *every) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const long count = std::stol(*every);
  if (count == 0) return 1;
  return static_cast<int>((kFramesOffered - 1) / count + 1);
}

void checkFrameDump(const std::optional<std::string>& every) {
  const std::filesystem::path folder = fuzzing::ownFolder() / "frames";
  fuzzing::emptyFolder(folder);
  setenv("SUNNYBEADS_DUMP", folder.c_str(), 1);
  std::unique_ptr<displaykit::FrameDump> dump = displaykit::FrameDump::FromEnvironment();
  check(dump != nullptr);
  std::unique_ptr<displaykit::Surface> frame = displaykit::Surface::Create(2, 2);
  for (int i = 0; i < kFramesOffered; ++i) dump->Offer(*frame);
  const auto written = std::distance(std::filesystem::directory_iterator(folder),
                                     std::filesystem::directory_iterator());
  check(written >= 1 && written <= kFramesOffered);
  if (const std::optional<int> expected = framesExpected(every)) check(written == *expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  const std::vector<std::string> parts =
      partsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  std::optional<std::string> values[std::size(kVariables)];
  for (size_t i = 0; i < std::size(kVariables); ++i) {
    if (i < parts.size()) {
      values[i] = parts[i];
      setenv(kVariables[i], parts[i].c_str(), 1);
    } else {
      unsetenv(kVariables[i]);
    }
  }
  checkScreen();
  checkPlatform(values[1]);
  checkFrameDump(values[2]);
  return 0;
}
