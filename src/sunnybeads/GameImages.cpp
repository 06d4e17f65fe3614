// The images of the game screen: the animation table of cells, the "img/Game" set's animations
// and their boxes, and single images through the resource lookup.
#include "Animation.h"
#include "AnimationArray.h"
#include "Game.h"
#include "GameTables.h"
#include "ResourceLookup.h"

namespace sunnybeads {

using zan::lang::DintArray;
using zan::lang::DintArray2d;
using zan::lang::DintArray2dPtr;
using zan::lang::DString;

// Maps a cell's state and colour to an animation index, and answers null or 0 when the game image
// set or an entry is absent. makeAnimationTable and cellAnimation use the same sum, colour block
// times colour plus state offset, so a change to one belongs in the other as well. The frame count
// and size queries go through gameAnimation, which holds the range checks.
DintArray2dPtr Game::makeAnimationTable() {
  DintArray2dPtr table = new DintArray2d(GameTables::kCellStates, GameTables::kColours);
  for (int32_t state = 0; state < GameTables::kCellStates; ++state) {
    DintArray* row = table->rawAt(state);
    for (int32_t colour = 0; colour < GameTables::kColours; ++colour) {
      row->elementAt(colour) = GameAnimation::kColourBlock * colour +
                               GameTables::kStateOffsets[static_cast<size_t>(state)];
    }
  }
  return table;
}

// A state out of range gives kNone, while the colour is not checked. If a block held 10 animations
// and the state's offset were 3, colour 2 would give 23.
int32_t Game::cellAnimation(int32_t state, int32_t colour) {
  if (state < 0 || state >= GameTables::kCellStates) return kNone;
  return GameAnimation::kColourBlock * colour +
         GameTables::kStateOffsets[static_cast<size_t>(state)];
}

zan::microedition::lcdui::DImagePtr Game::loadGameImage(const char16_t* name) {
  try {
    return zan::lang::dynamicCast<zan::microedition::lcdui::DImage>(
        gamelib::ResourceLookup::loadImage(new DString(name)));
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException caught(raw);
    // Framework exceptions become a null image, which the caller judges as optional or required;
    // others travel on.
    if (!caught->isA(zan::lang::kException)) throw caught.release();
    return nullptr;
  }
}

// The plain pointer carries no ownership; the queries below use it at once.
gamelib::Animation* Game::gameAnimation(int32_t animation) const {
  if (gameImages.isNull()) return nullptr;
  gamelib::AnimationArrayPtr animations = gameImages->getAnimations();
  if (animations.isNull() || animation < 0 || animation >= animations->length()) return nullptr;
  return animations->rawAt(animation);
}

int32_t Game::gameAnimationFrameCount(int32_t animation) const {
  gamelib::Animation* entry = gameAnimation(animation);
  return entry != nullptr ? entry->frameCount() : 0;
}

int32_t Game::gameAnimationWidth(int32_t animation) const {
  const gamelib::Animation* found = gameAnimation(animation);
  return found == nullptr ? 0 : found->getWidth();
}

int32_t Game::gameAnimationHeight(int32_t animation) const {
  const gamelib::Animation* found = gameAnimation(animation);
  return found == nullptr ? 0 : found->getHeight();
}

}  // namespace sunnybeads
