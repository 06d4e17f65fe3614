// One image set: an atlas image and the description file that cuts it into numbered frame
// rectangles and builds animations out of them.
//
// Every draw is one blit of the whole atlas under a clip of the frame's place on the screen; the
// clip in force before the draw is restored afterwards. Mirrored and rotated draws use copies of
// the atlas turned by that transform, made the first time a draw needs one and kept with the set
// until it loads again.
//
// The description file "<name>.bin" (big-endian data stream):
//   i16 N, N x {i16 x, y, width, height}, i16 M, M animation records (see Animation).
// The atlas is the image "<name>" (".png" before ".jpg").
#pragma once

#include <cstdint>

#include "AnimationArray.h"
#include "GameImageArray.h"
#include "ImageManager.ptr"
#include "win/io/DDataInputStream.ptr"
#include "win/io/DInputStream.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DString.ptr"
#include "win/microedition/lcdui/DGraphics.ptr"
#include "win/microedition/lcdui/DImage.h"

namespace gamelib {

class ImageManager : public zan::lang::DObject {
 public:
  // Anchor bits of drawImage (the graphics layer's).
  static constexpr int32_t kAnchorHCenter = 1;
  static constexpr int32_t kAnchorVCenter = 2;
  static constexpr int32_t kAnchorRight = 8;
  static constexpr int32_t kAnchorBottom = 32;
  // The anchor of every atlas blit: top and left.
  static constexpr int32_t kAnchorTopLeft = 20;
  // Frame images larger than this on a side are refused.
  static constexpr int32_t kMaxFrameImageSide = 4096;

  ImageManager() = default;
  ~ImageManager() override;
  const char* getClassName() const override { return "ImageManager"; }

  // Reads the description "<name>.bin" and the atlas "<name>", replacing what the set held. A
  // missing description raises NullPointerException with the set left empty; an end of data in
  // the frame rectangles raises EOFException with the set left empty; one in the animations ends
  // them quietly (those read so far stay, the slots after stay null). A missing atlas raises
  // NullPointerException after the description has been installed.
  void load(zan::lang::DStringPtr name);
  // The two halves of load: the frames and animations of a description stream (the set keeps
  // its atlas), and the atlas (its transformed copies are dropped). A null atlas raises
  // NullPointerException with the set left without one.
  void loadDescription(zan::io::DInputStreamPtr resource);
  void setAtlas(zan::microedition::lcdui::DImagePtr atlas);

  // Raises ArrayIndexOutOfBoundsException outside the frame table.
  virtual GameImagePtr getFrame(int32_t index);
  // A new image holding one frame drawn at (0, 0) into a blank image of its size; null outside
  // the frame table. A frame side below 1 or above kMaxFrameImageSide raises
  // IllegalArgumentException.
  virtual zan::microedition::lcdui::DImagePtr createFrameImage(int32_t index);

  // Draws one frame. Transforms 0, 2, 3, 5 and 6 draw; any other draws nothing. The opaque flag
  // copies colour-key pixels too.
  void drawImage(zan::microedition::lcdui::DGraphicsPtr graphics, GameImagePtr frame, int32_t x,
                 int32_t y, int32_t anchor, int32_t transform, uint8_t opaque);
  // Draws one frame of an animation of this set with its origin at (x, y): its pieces in row
  // order, each when its condition is 0 or shares a bit with conditionMask, mirrored when its
  // image word says so or mirror is not 0. A negative frame counts as 0 and an alias draws its
  // target's pieces. Leaves the frame's box in the animation and answers the index of the next
  // frame (0 after the last).
  int32_t drawAnimationFrame(zan::microedition::lcdui::DGraphicsPtr graphics,
                             AnimationPtr animation, int32_t x, int32_t y, int32_t frame,
                             int32_t conditionMask, uint8_t mirror);
  // drawAnimationFrame on the animation at an index of the animation table.
  int32_t drawAnimation(zan::microedition::lcdui::DGraphicsPtr graphics, int32_t animationIndex,
                        int32_t x, int32_t y, int32_t frame, int32_t conditionMask, uint8_t mirror);

  GameImageArrayPtr getFrames() const { return frames_; }
  // Null when the description ended right after the frame rectangles.
  AnimationArrayPtr getAnimations() const { return animations_; }
  zan::microedition::lcdui::DImagePtr getAtlas() const { return atlas_; }
  int32_t getAtlasWidth() const { return atlasWidth_; }
  int32_t getAtlasHeight() const { return atlasHeight_; }
  // The atlas turned by 2, 3, 5 or 6, made on first use; null for other transforms or without
  // an atlas.
  zan::microedition::lcdui::DImagePtr transformedAtlas(int32_t transform);

 private:
  struct Description {
    GameImageArrayPtr frames;
    AnimationArrayPtr animations;
  };

  // Reads a whole description into new tables owned by this set.
  Description readDescription(zan::io::DDataInputStream& in);
  GameImageArrayPtr readFrameTable(zan::io::DDataInputStream& in);
  AnimationArrayPtr readAnimations(zan::io::DDataInputStream& in, const GameImageArrayPtr& frames);
  void installDescription(Description description);
  // Drops the frame table, clearing its frames' owner.
  void releaseFrames();
  void releaseAtlas();
  // The slot of the copy for a transform, or null for a transform without one.
  zan::microedition::lcdui::DImagePtr* transformedSlot(int32_t transform);
  // The frame's box at its anchor for the transform, and the blit that draws it.
  void blitFrame(zan::microedition::lcdui::DGraphics& graphics, const GameImage& frame, int32_t x,
                 int32_t y, int32_t transform, bool opaque);

  GameImageArrayPtr frames_;
  AnimationArrayPtr animations_;
  zan::microedition::lcdui::DImagePtr atlas_;
  // In the order of the transforms 6, 5, 3 and 2.
  zan::microedition::lcdui::DImagePtr rotated270_;
  zan::microedition::lcdui::DImagePtr rotated90_;
  zan::microedition::lcdui::DImagePtr rotated180_;
  zan::microedition::lcdui::DImagePtr mirrored_;
  int32_t atlasWidth_ = 0;
  int32_t atlasHeight_ = 0;
};

}  // namespace gamelib
