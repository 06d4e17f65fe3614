// What every drawing module shares: the sizes of one resolution, where the files go, and the
// builder that packs frames into an image set's atlas and writes its description.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ImageSetFile.h"
#include "Picture.h"
#include "ScreenLayout.h"

namespace sbart {

// The art is designed on a 24-pixel cell (the 240 x 320 screen); every size scales with the
// cell of the resolution being drawn.
inline constexpr double kDesignCell = 24.0;

struct Screen {
  sbtools::ScreenLayout layout;
  double u = 1.0;  // design pixels to pixels

  explicit Screen(const sbtools::ScreenLayout& l) : layout(l), u(l.cell / kDesignCell) {}
  int px(double design) const { return static_cast<int>(std::lround(design * u)); }
  int width() const { return layout.width; }
  int height() const { return layout.height; }
};

// Writes the files of one resolution under its folder of the staging tree.
class Output {
 public:
  Output(std::string staging, std::string folder)
      : staging_(std::move(staging)), folder_(std::move(folder)) {}

  void png(const std::string& name, const sbmedia::Picture& picture) const;
  // JPEG only for pictures without a transparent pixel; raises std::logic_error otherwise.
  void jpeg(const std::string& name, const sbmedia::Picture& picture) const;
  void bytes(const std::string& name, const std::vector<uint8_t>& data) const;

 private:
  std::string staging_;
  std::string folder_;
};

// One animation frame as drawn: its pieces, shown for `hold` paints (the later paints alias the
// first, since the game advances an animation by one frame per paint).
struct Step {
  std::vector<sbmedia::FramePiece> pieces;
  int hold = 1;
};

sbmedia::FramePiece piece(int frame, int x = 0, int y = 0);

// Frames from the steps; `tags`, when given, are the tags of every frame (stored once).
sbmedia::Animation animate(const std::vector<Step>& steps,
                           const std::vector<sbmedia::FrameTag>& tags = {});
sbmedia::Animation still(int frame, int x = 0, int y = 0,
                         const std::vector<sbmedia::FrameTag>& tags = {});

class ImageSetBuilder {
 public:
  explicit ImageSetBuilder(int animationCount) : animations_(static_cast<size_t>(animationCount)) {}

  // The frame index of a picture; equal pictures share one frame.
  int frame(const sbmedia::Picture& picture);
  void set(int index, sbmedia::Animation animation);

  // Packs the frames in rows of the given width; raises std::logic_error for an animation
  // that was never set.
  void write(const Output& output, const std::string& name, int atlasWidth) const;

 private:
  std::vector<sbmedia::Picture> pictures_;
  std::map<std::vector<uint32_t>, std::vector<int>> byPixels_;
  std::vector<sbmedia::Animation> animations_;
};

}  // namespace sbart
