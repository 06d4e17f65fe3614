/*
 * Gives image tests a temporary program folder to write files into, and turns drawn surfaces into
 * text rows or a bounding box that can be compared.
 */
#include "lumakit/support/ImageFixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "wince/WinCE.h"

namespace lumakit_test {

namespace fs = std::filesystem;

ProgramFolder::ProgramFolder() : folder_(root_.path() / "prog") {
  fs::create_directories(folder_);
  // The path names a program file inside the folder, though no such file is created.
  wince::testing::setModulePath((folder_ / "sunnybeads").string());
}

ProgramFolder::~ProgramFolder() {
  // Clears the module path rather than restoring an earlier one, so lifetimes of two folders
  // should not overlap.
  wince::testing::setModulePath(std::nullopt);
}

void ProgramFolder::write(const std::string& relativePath, const Bytes& bytes) const {
  const fs::path file = folder_ / relativePath;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> inkRows(const displaykit::Surface& surface, uint16_t background) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < surface.height; ++y) {
    std::string row;
    for (int32_t x = 0; x < surface.width; ++x) row += surface.At(x, y) == background ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

displaykit::Rect inkBounds(const displaykit::Surface& surface, uint16_t background) {
  // Starts inside out, so the first inked pixel sets all four edges. Right and bottom are
  // exclusive: one pixel at (3, 2) gives {3, 2, 4, 3}.
  displaykit::Rect box{surface.width, surface.height, 0, 0};
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) {
      if (surface.At(x, y) == background) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

}  // namespace lumakit_test
