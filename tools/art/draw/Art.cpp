/*
 * Turns drawn pictures into staged files and gathers frames and animations into image sets. A
 * drawing module registers pictures to get frame indexes, builds animations from those indexes,
 * sets one in every slot and finally writes the set. Writing leaves the builder unchanged and
 * produces an atlas picture and a description under the same name.
 */
#include "Art.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <stdexcept>

#include "DataStream.h"

namespace sbart {
namespace {

constexpr int kJpegQuality = 90;
constexpr int kAtlasGap = 1;  // key-coloured pixels between frames, so the sheet shows them apart

// Names may contain folders, such as "img/Menu", so the parent folders are created before the path
// is handed out.
std::string placed(const std::string& staging, const std::string& folder, const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(staging) / folder / name;
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

}  // namespace

void Output::png(const std::string& name, const sbmedia::Picture& picture) const {
  sbtools::writeFileBytes(placed(staging_, folder_, name + ".png"), sbmedia::encodePng(picture));
}

void Output::jpeg(const std::string& name, const sbmedia::Picture& picture) const {
  if (!picture.opaque())
    throw std::logic_error(name + " has transparent pixels: JPEG would blur them");
  sbtools::writeFileBytes(placed(staging_, folder_, name + ".jpg"),
                          sbmedia::encodeJpeg(picture, kJpegQuality));
}

void Output::bytes(const std::string& name, const std::vector<uint8_t>& data) const {
  sbtools::writeFileBytes(placed(staging_, folder_, name), data);
}

sbmedia::FramePiece piece(int frame, int x, int y) {
  sbmedia::FramePiece p;
  p.frame = frame;
  p.x = x;
  p.y = y;
  return p;
}

// A step held for 3 paints becomes one frame with pieces and two aliases of it; a hold below 1
// still gives one frame.
sbmedia::Animation animate(const std::vector<Step>& steps,
                           const std::vector<sbmedia::FrameTag>& tags) {
  sbmedia::Animation animation;
  for (const Step& step : steps) {
    const int first = static_cast<int>(animation.frames.size());
    sbmedia::AnimationFrame frame;
    frame.pieces = step.pieces;
    animation.frames.push_back(frame);
    for (int i = 1; i < step.hold; ++i) {
      sbmedia::AnimationFrame alias;
      alias.aliasOf = first;
      animation.frames.push_back(alias);
    }
  }
  if (!tags.empty()) {
    // The tag list must be as long as the frame list. Entry 0 holds the tags and the others point
    // to it, so tags need at least one step.
    animation.tags.resize(animation.frames.size());
    animation.tags[0].tags = tags;
    for (size_t i = 1; i < animation.tags.size(); ++i) animation.tags[i].aliasOf = 0;
  }
  return animation;
}

sbmedia::Animation still(int frame, int x, int y, const std::vector<sbmedia::FrameTag>& tags) {
  return animate({Step{{piece(frame, x, y)}}}, tags);
}

int ImageSetBuilder::frame(const sbmedia::Picture& picture) {
  // Equal pixel lists do not prove equal pictures: 2 x 6 and 3 x 4 both have twelve pixels. The
  // width settles it.
  std::vector<int>& same = byPixels_[picture.pixels];
  for (int index : same) {
    if (pictures_[static_cast<size_t>(index)].width == picture.width) return index;
  }
  pictures_.push_back(picture);
  same.push_back(static_cast<int>(pictures_.size()) - 1);
  return same.back();
}

void ImageSetBuilder::set(int index, sbmedia::Animation animation) {
  animations_.at(static_cast<size_t>(index)) = std::move(animation);
}

void ImageSetBuilder::write(const Output& output, const std::string& name, int atlasWidth) const {
  // All slots are checked before any file is written.
  for (size_t i = 0; i < animations_.size(); ++i) {
    if (animations_[i].frames.empty())
      throw std::logic_error(name + ": animation " + std::to_string(i) + " was not drawn");
  }
  // Shelf packing, tallest first.
  std::vector<int> order(pictures_.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps frames of equal height in order of registration, so the same input gives
  // the same atlas.
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return pictures_[static_cast<size_t>(a)].height > pictures_[static_cast<size_t>(b)].height;
  });
  sbmedia::ImageSetFile file;
  file.frames.resize(pictures_.size());
  int x = 0, y = 0, shelf = 0;
  for (int index : order) {
    const sbmedia::Picture& p = pictures_[static_cast<size_t>(index)];
    if (p.width > atlasWidth) throw std::logic_error(name + ": a frame is wider than the atlas");
    // In an atlas 64 wide, two frames of 30 leave x at 62; a third of 10 does not fit and opens a
    // shelf below the tallest frame of this one, plus the gap.
    if (x + p.width > atlasWidth) {
      x = 0;
      y += shelf + kAtlasGap;
      shelf = 0;
    }
    // Stored under the registration index, not the packing order, so the frame numbers in the
    // animations stay valid.
    file.frames[static_cast<size_t>(index)] = {x, y, p.width, p.height};
    x += p.width + kAtlasGap;
    shelf = std::max(shelf, p.height);
  }
  sbmedia::Picture atlas(atlasWidth, y + shelf);
  for (size_t i = 0; i < pictures_.size(); ++i)
    atlas.paste(pictures_[i], file.frames[i].x, file.frames[i].y);
  file.animations = animations_;
  output.png(name, atlas);
  output.bytes(name + ".bin", sbmedia::encodeImageSet(file));
}

}  // namespace sbart
