// What a golden replay shows, picture by picture: the program plays the replay headless and the
// frames it dumps (each that differs from the one before) must be the ones listed beside the
// replay (made by make-frame-lists there, which says when to make them again). How often frames
// are handed to the display, how the program waits between steps and how the window presents
// them may change; what the player sees, in what order, may not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "integration/support/ProgramRun.h"

namespace {

using namespace program_run;

// 64-bit FNV-1a of the frame's RGB bytes, row by row.
std::string pictureHash(const Frame& frame) {
  uint64_t hash = 0xCBF29CE484222325u;
  for (int32_t y = 0; y < frame.height(); ++y) {
    for (int32_t x = 0; x < frame.width(); ++x) {
      const uint32_t rgb = frame.rgb(x, y);
      for (int shift : {16, 8, 0}) {
        hash = (hash ^ ((rgb >> shift) & 0xFF)) * 0x100000001B3u;
      }
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::vector<std::string> listedPictures(const std::string& replay) {
  const fs::path list = kReplays / (fs::path(replay).stem().string() + ".frames");
  std::ifstream in(list);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> dumpedPictures(const fs::path& dump) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(dump)) names.push_back(entry.path());
  std::sort(names.begin(), names.end());
  std::vector<std::string> hashes;
  for (const fs::path& name : names) {
    const Frame frame(name);
    hashes.push_back(frame.valid() ? pictureHash(frame) : "unreadable " + name.string());
  }
  return hashes;
}

TEST(ProgramFrames, AProgressGameShowsTheListedPicturesInOrder) {
  const std::vector<std::string> listed = listedPictures("play-progress.txt");
  ASSERT_FALSE(listed.empty());
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-progress.txt")), 0);
  const std::vector<std::string> dumped = dumpedPictures(home.dumpOf(0));
  ASSERT_EQ(dumped.size(), listed.size());
  for (size_t i = 0; i < listed.size(); ++i) {
    ASSERT_EQ(dumped[i], listed[i]) << "picture " << i + 1 << " of " << listed.size();
  }
}

}  // namespace
