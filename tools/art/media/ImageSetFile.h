// The description file of an image set ("NAME.bin" beside the atlas picture NAME): frame
// rectangles in the atlas and animations whose frames are lists of pieces placed at offsets,
// with optional tagged rectangles per frame (where a widget puts its text or a slider its track).
// Big-endian; the layout is the game's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace sbmedia {

struct FrameRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct FramePiece {
  int x = 0, y = 0;       // offset from the animation's origin
  int frame = 0;          // index into the frame rectangles
  bool mirrored = false;  // drawn only when the game has a mirrored atlas copy
  int condition = 0;      // 0 always drawn, else drawn when it shares a bit with the caller's mask
};

struct FrameTag {
  int id = 0, x = 0, y = 0, width = 0, height = 0;
};

// One animation frame: either an alias of another frame of the same animation, or its pieces.
struct AnimationFrame {
  int aliasOf = -1;
  std::vector<FramePiece> pieces;
};

struct TagFrame {
  int aliasOf = -1;
  std::vector<FrameTag> tags;
};

struct Animation {
  std::optional<std::pair<int, int>> header;  // the two signed bytes some records carry
  std::vector<AnimationFrame> frames;
  std::vector<TagFrame> tags;  // empty: no tag table; otherwise one entry per frame
};

struct ImageSetFile {
  std::vector<FrameRect> frames;
  std::vector<Animation> animations;
};

// The box of one frame's pieces (an alias is followed once), as the game computes it.
struct Box {
  int minX = 0, minY = 0, width = 0, height = 0;
  int right() const { return minX + width; }
  int bottom() const { return minY + height; }
};
Box frameBox(const ImageSetFile& set, const Animation& animation, int frame);

// The pieces a frame draws, its alias followed.
const std::vector<FramePiece>& framePieces(const Animation& animation, int frame);
// The tags of a frame, its alias followed; empty without a tag table.
std::vector<FrameTag> frameTags(const Animation& animation, int frame);
std::optional<FrameTag> findTag(const Animation& animation, int frame, int id);

// What is wrong with a description (alias chains, indices, counts beyond the format's fields),
// empty when the game reads it as meant.
std::vector<std::string> imageSetProblems(const ImageSetFile& set);

// Raises std::invalid_argument when imageSetProblems finds anything.
std::vector<uint8_t> encodeImageSet(const ImageSetFile& set);

// Reads a whole description strictly: raises sbtools::DataError when the data ends early, has
// bytes left over, or breaks an invariant of the format.
ImageSetFile decodeImageSet(std::span<const uint8_t> bytes);

}  // namespace sbmedia
