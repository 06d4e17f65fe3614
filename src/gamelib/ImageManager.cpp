/*
 * Cuts an atlas image into frames and draws them, alone or as the pieces of an animation. Loading
 * drops the old tables, reads the description into new ones, installs these once reading is over
 * and then takes the atlas. Drawing narrows step by step: drawAnimationFrame walks the pieces,
 * drawImage settles anchor and clip, and blitFrame shifts the atlas so that the frame falls on the
 * wanted place. The atlas, its sizes and its turned copies are dropped together.
 */
#include "ImageManager.h"

#include <utility>

#include "Animation.h"
#include "GameImage.h"
#include "ResourceLookup.h"
#include "win/io/DDataInputStream.h"
#include "win/io/DInputStream.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

using zan::io::DDataInputStream;
using zan::io::DDataInputStreamPtr;
using zan::io::DInputStreamPtr;
using zan::lang::CaughtException;
using zan::lang::DshortArrayPtr;
using zan::lang::DString;
using zan::lang::DStringPtr;
using zan::microedition::lcdui::DGraphics;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace gamelib {

namespace {

constexpr char16_t kDescriptionSuffix[] = u".bin";

// Restores the clip that was in force when it was made, however the draw ends.
class SavedClip {
 public:
  // Must be made before the draw narrows the clip. It keeps a plain reference, so the graphics has
  // to outlive it.
  explicit SavedClip(DGraphics& graphics)
      : graphics_(graphics),
        x_(graphics.getClipX()),
        y_(graphics.getClipY()),
        width_(graphics.getClipWidth()),
        height_(graphics.getClipHeight()) {}
  ~SavedClip() { graphics_.setClip(x_, y_, width_, height_); }
  SavedClip(const SavedClip&) = delete;
  SavedClip& operator=(const SavedClip&) = delete;

 private:
  DGraphics& graphics_;
  int32_t x_;
  int32_t y_;
  int32_t width_;
  int32_t height_;
};

// The anchor's shift of a box of the drawn size: centre before right, centre before bottom.
int32_t anchoredX(int32_t x, int32_t anchor, int32_t drawnWidth) {
  // The shift rounds half a width down: a width of 15 centred at x = 100 starts at 93.
  if ((anchor & ImageManager::kAnchorHCenter) != 0) return x - (drawnWidth >> 1);
  if ((anchor & ImageManager::kAnchorRight) != 0) return x - drawnWidth;
  return x;
}

int32_t anchoredY(int32_t y, int32_t anchor, int32_t drawnHeight) {
  if ((anchor & ImageManager::kAnchorVCenter) != 0) return y - (drawnHeight >> 1);
  if ((anchor & ImageManager::kAnchorBottom) != 0) return y - drawnHeight;
  return y;
}

bool isEndOfFile(DExceptionBase* raw) {
  // The holder takes over the raw exception; any kind but end of data is thrown on to the caller.
  CaughtException e(raw);
  if (!e->isA(zan::lang::kEOFException)) throw e.release();
  return true;
}

}  // namespace

ImageManager::~ImageManager() {
  // Frames handed out by getFrame can outlive the set, so their link back to it is cleared first.
  releaseFrames();
}

void ImageManager::load(DStringPtr name) {
  releaseFrames();
  releaseAtlas();
  animations_ = nullptr;
  loadDescription(ResourceLookup::openResource(DString::concat(name, kDescriptionSuffix)));
  // A missing atlas raises NullPointerException with the description installed.
  setAtlas(zan::lang::dynamicCast<DImage>(ResourceLookup::loadImage(std::move(name))));
}

void ImageManager::loadDescription(DInputStreamPtr resource) {
  releaseFrames();
  animations_ = nullptr;
  // Without a resource the data stream wraps nothing and its first read raises
  // NullPointerException.
  DDataInputStreamPtr in = new DDataInputStream(resource);
  // The tables are built aside, so an exception here leaves the set's own tables null, not half
  // filled.
  Description description = readDescription(*in);
  resource->close();
  installDescription(std::move(description));
}

void ImageManager::setAtlas(DImagePtr atlas) {
  // The turned copies must go with the old atlas, or transformedAtlas would go on answering the
  // old picture.
  releaseAtlas();
  atlasWidth_ = atlas->getWidth();
  atlasHeight_ = atlas->getHeight();
  atlas_ = std::move(atlas);
}

GameImagePtr ImageManager::getFrame(int32_t index) {
  return frames_->get(index);
}

DImagePtr ImageManager::createFrameImage(int32_t index) {
  if (frames_.isNull() || index < 0 || index >= frames_->length()) return nullptr;
  GameImagePtr frame = frames_->get(index);
  const int32_t width = frame->getWidth();
  const int32_t height = frame->getHeight();
  // The sides are signed 16-bit values from the file, so they are checked before an image of that
  // size is asked for.
  if (width < 1 || height < 1 || width > kMaxFrameImageSide || height > kMaxFrameImageSide) {
    zan::lang::throwException(zan::lang::kIllegalArgumentException);
  }
  DImagePtr image = DImage::createImage(width, height);
  frame->draw(image->getGraphics(), 0, 0);
  return image;
}

void ImageManager::drawImage(DGraphicsPtr graphics, GameImagePtr frame, int32_t x, int32_t y,
                             int32_t anchor, int32_t transform, uint8_t opaque) {
  DGraphics& g = *graphics;
  const GameImage& image = *frame;
  SavedClip saved(g);
  if (!DImage::isSupportedTransform(transform)) return;
  // A quarter turn swaps the sides, and the anchor works on the box as drawn: a 30 x 10 frame
  // turned by 90 degrees covers 10 x 30, so centring at x = 100 starts at 95.
  const bool sideways = DImage::swapsSides(transform);
  const int32_t drawnWidth = sideways ? image.getHeight() : image.getWidth();
  const int32_t drawnHeight = sideways ? image.getWidth() : image.getHeight();
  blitFrame(g, image, anchoredX(x, anchor, drawnWidth), anchoredY(y, anchor, drawnHeight),
            transform, opaque != 0);
}

int32_t ImageManager::drawAnimationFrame(DGraphicsPtr graphics, AnimationPtr animation, int32_t x,
                                         int32_t y, int32_t frame, int32_t conditionMask,
                                         uint8_t mirror) {
  Animation& drawn = *animation;
  if (frame < 0) frame = 0;
  DshortArrayPtr row = Animation::resolveAlias(drawn.getFrames(), frame);
  PieceBox box;
  drawn.setBox(box);
  const uint16_t* words = row->data();
  const int32_t pieceCount = row->length() / Animation::kPieceWords;
  for (int32_t p = 0; p < pieceCount; ++p) {
    const uint16_t* piece = words + p * Animation::kPieceWords;
    // The row holds unsigned words but offsets are signed: 0xFFFE must become -2, not 65534.
    const int32_t offsetX = static_cast<int16_t>(piece[Animation::kPieceX]);
    const int32_t offsetY = static_cast<int16_t>(piece[Animation::kPieceY]);
    const int32_t imageWord = piece[Animation::kPieceImage];
    const int32_t condition = piece[Animation::kPieceCondition];
    GameImagePtr image = frames_->get(imageWord & Animation::kImageIndexMask);
    const GameImage& pieceImage = *image;
    // Included before the condition is tested, so the box covers hidden pieces too and does not
    // depend on conditionMask. The sizes must also be read before image is moved into the draw
    // call.
    box.include(offsetX, offsetY, pieceImage.getWidth(), pieceImage.getHeight());
    if (condition != 0 && (condition & conditionMask) == 0) continue;
    const bool mirrored = (imageWord & Animation::kMirroredFlag) != 0 || mirror != 0;
    drawImage(graphics, std::move(image), x + offsetX, y + offsetY, 0,
              mirrored ? DImage::kTransformMirror : DImage::kTransformNone, 0);
  }
  drawn.setBox(box);
  const int32_t next = frame + 1;
  return next == drawn.frameCount() ? 0 : next;
}

int32_t ImageManager::drawAnimation(DGraphicsPtr graphics, int32_t animationIndex, int32_t x,
                                    int32_t y, int32_t frame, int32_t conditionMask,
                                    uint8_t mirror) {
  return drawAnimationFrame(std::move(graphics), animations_->get(animationIndex), x, y, frame,
                            conditionMask, mirror);
}

DImagePtr ImageManager::transformedAtlas(int32_t transform) {
  DImagePtr* slot = transformedSlot(transform);
  if (slot == nullptr) return nullptr;
  // Each copy is made once per atlas; without an atlas the slot stays null and a later call tries
  // again.
  if (slot->isNull() && !atlas_.isNull()) *slot = DImage::createImage(atlas_, transform);
  return *slot;
}

ImageManager::Description ImageManager::readDescription(DDataInputStream& in) {
  Description description;
  description.frames = readFrameTable(in);
  // The new frames are passed along because frames_ is still null while the description is read.
  description.animations = readAnimations(in, description.frames);
  return description;
}

GameImageArrayPtr ImageManager::readFrameTable(DDataInputStream& in) {
  const int32_t count = in.readShort();
  GameImageArrayPtr frames = new GameImageArray(count);
  for (int32_t i = 0; i < count; ++i) {
    // Read into locals because C++ leaves the evaluation order of arguments open, while the stream
    // has a fixed order. A table of 3 frames takes 2 + 3 x 8 = 26 bytes.
    const int32_t x = in.readShort();
    const int32_t y = in.readShort();
    const int32_t width = in.readShort();
    const int32_t height = in.readShort();
    frames->set(i, new GameImage(this, x, y, width, height));
  }
  return frames;
}

AnimationArrayPtr ImageManager::readAnimations(DDataInputStream& in,
                                               const GameImageArrayPtr& frames) {
  // The animations end at the end of the data wherever it comes: those read so far stay, the one
  // being read keeps what it had, the slots after it stay null.
  AnimationArrayPtr animations;
  try {
    const int32_t count = in.readShort();
    animations = new AnimationArray(count);
    for (int32_t i = 0; i < count; ++i) {
      AnimationPtr animation = new Animation();
      // Stored before loading, so an end of data inside it keeps the part already read. With a
      // count of 5 and data ending in the third, slots 0 and 1 are complete, 2 is partial, 3 and 4
      // are null.
      animations->set(i, animation);
      animation->load(&in, frames);
    }
  } catch (DExceptionBase* raw) {
    isEndOfFile(raw);
  }
  return animations;
}

// Overwrites the tables without clearing the old frames' owner, so releaseFrames has to run first,
// as it does in loadDescription.
void ImageManager::installDescription(Description description) {
  frames_ = std::move(description.frames);
  animations_ = std::move(description.animations);
}

void ImageManager::releaseFrames() {
  if (frames_.isNull()) return;
  for (int32_t i = 0; i < frames_->length(); ++i) {
    if (GameImage* frame = frames_->rawAt(i)) frame->owner_ = nullptr;
  }
  frames_ = nullptr;
}

void ImageManager::releaseAtlas() {
  atlas_ = nullptr;
  rotated270_ = nullptr;
  rotated90_ = nullptr;
  rotated180_ = nullptr;
  mirrored_ = nullptr;
  atlasWidth_ = 0;
  atlasHeight_ = 0;
}

DImagePtr* ImageManager::transformedSlot(int32_t transform) {
  switch (transform) {
    case DImage::kTransformRotate270:
      return &rotated270_;
    case DImage::kTransformRotate90:
      return &rotated90_;
    case DImage::kTransformRotate180:
      return &rotated180_;
    case DImage::kTransformMirror:
      return &mirrored_;
    default:
      return nullptr;
  }
}

// Takes x and y as the top left corner of the drawn box, the anchor already applied. It leaves the
// clip narrowed, relying on the SavedClip in drawImage.
void ImageManager::blitFrame(DGraphics& g, const GameImage& frame, int32_t x, int32_t y,
                             int32_t transform, bool opaque) {
  const int32_t fx = frame.getX();
  const int32_t fy = frame.getY();
  const int32_t fw = frame.getWidth();
  const int32_t fh = frame.getHeight();
  DImagePtr source;
  int32_t sourceX = 0;
  int32_t sourceY = 0;
  if (transform == DImage::kTransformNone) {
    source = atlas_;
    // A frame at (32, 16) in the atlas drawn at (100, 50) puts the atlas at (68, 34).
    sourceX = x - fx;
    sourceY = y - fy;
  } else {
    source = transformedAtlas(transform);
    // Without a copy (no atlas) nothing is drawn.
    if (source.isNull()) return;
    switch (transform) {
      case DImage::kTransformMirror:
        // Mirroring moves the frame's left edge to atlasWidth_ - fx - fw. In an atlas 100 wide, a
        // frame at 10 with width 20 starts at 70, so the copy goes to x - 70.
        sourceX = x + fw - atlasWidth_ + fx;
        sourceY = y - fy;
        break;
      case DImage::kTransformRotate180:
        sourceX = x + fw - source->getWidth() + fx;
        sourceY = y + fh - source->getHeight() + fy;
        break;
      case DImage::kTransformRotate90:
        // The atlas's bottom edge becomes the left one: the frame starts at atlasHeight_ - fy - fh
        // across and fx down.
        sourceX = x + fh - atlasHeight_ + fy;
        sourceY = y - fx;
        break;
      default:  // rotated 270 degrees
        // The atlas's right edge becomes the top one: the frame starts at fy across and
        // atlasWidth_ - fx - fw down.
        sourceX = x - fy;
        sourceY = y + fw - atlasWidth_ + fx;
        break;
    }
  }
  const bool sideways = DImage::swapsSides(transform);
  g.clipRect(x, y, sideways ? fh : fw, sideways ? fw : fh);
  if (opaque) {
    g.drawImageOpaque(std::move(source), sourceX, sourceY, kAnchorTopLeft);
  } else {
    g.drawImage(std::move(source), sourceX, sourceY, kAnchorTopLeft);
  }
}

}  // namespace gamelib
