/*
 * Counts the frames it is offered and writes the wanted ones as numbered PNG files. Offer asks
 * IsWanted, then saves through WritePngFile. With a period set, the count alone decides; with a
 * period of 0, the frame is compared pixel by pixel with the copy that Remember keeps. A failed
 * write does not stop the caller, and only the first one is reported on stderr.
 */
#include "displaykit/detail/FrameDump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace displaykit {

namespace {

constexpr const char* kFolderVariable = "SUNNYBEADS_DUMP";
constexpr const char* kEveryVariable = "SUNNYBEADS_DUMP_EVERY";

// A positive decimal count, or 0 (meaning: frames that changed) for anything else.
uint32_t ParseEvery(const char* text) {
  if (text == nullptr || *text == '\0') {
    return 0;
  }
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  // The whole text must be a number: "12x" stops at the x and gives 0. On overflow strtoll returns
  // its limit, which the range check also turns into 0.
  if (*end != '\0' || value < 1 || value > UINT32_MAX) {
    return 0;
  }
  return static_cast<uint32_t>(value);
}

std::string FileNameOf(uint64_t frameNumber) {
  char name[32];
  std::snprintf(name, sizeof(name), "frame-%06llu.png",
                static_cast<unsigned long long>(frameNumber));
  return name;
}

}  // namespace

std::unique_ptr<FrameDump> FrameDump::FromEnvironment() {
  const char* folder = std::getenv(kFolderVariable);
  if (folder == nullptr || *folder == '\0') {
    return nullptr;
  }
  std::error_code ignored;
  // An error here is dropped; a folder that could not be made shows up as a failed write in Offer.
  std::filesystem::create_directories(folder, ignored);
  return std::make_unique<FrameDump>(folder, ParseEvery(std::getenv(kEveryVariable)));
}

FrameDump::FrameDump(std::string folder, uint32_t every)
    : folder_(std::move(folder)), every_(every) {}

void FrameDump::Offer(const Surface& frame) {
  // Counted before the test, so numbers start at 1 and skipped frames leave gaps in the file
  // names.
  ++presented_;
  if (!IsWanted(frame)) {
    return;
  }
  const std::string path = (std::filesystem::path(folder_) / FileNameOf(presented_)).string();
  if (!WritePngFile(frame, path) && !reportedFailure_) {
    reportedFailure_ = true;
    std::fprintf(stderr, "frame dump: cannot write %s\n", path.c_str());
  }
  if (every_ == 0) {
    Remember(frame);
  }
}

bool FrameDump::IsWanted(const Surface& frame) const {
  if (every_ > 0) {
    // With every_ = 3, frames 1, 4 and 7 are written.
    return (presented_ - 1) % every_ == 0;
  }
  return !IsSameAsLast(frame);
}

bool FrameDump::IsSameAsLast(const Surface& frame) const {
  if (frame.width != lastWidth_ || frame.height != lastHeight_ || last_.empty()) {
    return false;
  }
  const auto width = static_cast<size_t>(frame.width);
  for (int32_t y = 0; y < frame.height; ++y) {
    const uint16_t* row = frame.Row(y);
    if (!std::equal(row, row + width, last_.begin() + static_cast<ptrdiff_t>(width * y))) {
      return false;
    }
  }
  return true;
}

void FrameDump::Remember(const Surface& frame) {
  const auto width = static_cast<size_t>(frame.width);
  last_.resize(width * static_cast<size_t>(frame.height));
  for (int32_t y = 0; y < frame.height; ++y) {
    std::copy_n(frame.Row(y), width, last_.begin() + static_cast<ptrdiff_t>(width * y));
  }
  lastWidth_ = frame.width;
  lastHeight_ = frame.height;
}

}  // namespace displaykit
