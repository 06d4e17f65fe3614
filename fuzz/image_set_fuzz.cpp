// Reads arbitrary bytes as an image-set description and, when it loads, draws every frame of the
// first animations onto a small surface (all conditions, both mirror flags), asks every frame for
// its tags and makes the first frame images. Only framework exceptions may come out, and every
// draw must leave the clip as it found it.
#include <cstddef>
#include <cstdint>

#include "Animation.h"
#include "AnimationArray.h"
#include "GameImageArray.h"
#include "ImageManager.h"
#include "support/FuzzBytes.h"
#include "support/Survives.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/lang/DbyteArray.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

using namespace zan::io;
using namespace zan::lang;
using fuzzing::finding;
using fuzzing::survives;
using gamelib::AnimationPtr;
using gamelib::ImageManager;
using gamelib::ImageManagerPtr;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace {

constexpr size_t kMaxInput = 1 << 16;
constexpr int32_t kAtlasSide = 16;
constexpr int32_t kTargetSide = 24;
constexpr int32_t kMaxAnimations = 32;
constexpr int32_t kMaxFrames = 32;
constexpr int32_t kMaxFrameImages = 4;

void checkClip(const DGraphicsPtr& graphics) {
  if (graphics->getClipX() != 2 || graphics->getClipY() != 1 ||
      graphics->getClipWidth() != kTargetSide - 4 || graphics->getClipHeight() != kTargetSide - 2) {
    finding();
  }
}

void drawAnimations(ImageManager& set, const DGraphicsPtr& graphics) {
  gamelib::AnimationArrayPtr animations = set.getAnimations();
  if (animations.isNull()) return;
  for (int32_t a = 0; a < animations->length() && a < kMaxAnimations; ++a) {
    AnimationPtr animation = animations->get(a);
    if (animation.isNull()) continue;
    for (int32_t f = -1; f < animation->frameCount() && f < kMaxFrames; ++f) {
      survives([&] {
        set.drawAnimationFrame(graphics, animation, 3, 4, f, f * 37, static_cast<uint8_t>(f & 1));
      });
      checkClip(graphics);
      int32_t x = 0, y = 0, w = 0, h = 0;
      survives([&] { animation->findRecord(f, f, x, y, w, h); });
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  DbyteArrayPtr bytes = fuzzing::arrayOf(data, size);

  ImageManagerPtr set = new ImageManager();
  if (!survives([&] { set->loadDescription(new DByteArrayInputStream(bytes)); })) return 0;
  set->setAtlas(DImage::createImage(kAtlasSide, kAtlasSide));

  DImagePtr target = DImage::createImage(kTargetSide, kTargetSide);
  DGraphicsPtr graphics = target->getGraphics();
  graphics->setClip(2, 1, kTargetSide - 4, kTargetSide - 2);
  drawAnimations(*set, graphics);

  const int32_t frames = set->getFrames()->length();
  for (int32_t i = 0; i < frames && i < kMaxFrameImages; ++i) {
    for (int32_t transform : {0, 2, 3, 5, 6}) {
      survives([&] { set->drawImage(graphics, set->getFrame(i), 5, 5, i, transform, 0); });
      checkClip(graphics);
    }
    survives([&] { set->createFrameImage(i); });
  }
  return 0;
}
