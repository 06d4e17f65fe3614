// The animation table, the sound table's manager and the level count.
#include "GameTables.h"
#include "Animation.h"
#include "AnimationArray.h"
#include "Game.h"
#include "LevelFile.h"
#include "ResourceLookup.h"
#include "win/io/D7zipInputStream.h"

namespace sunnybeads {

using zan::lang::DintArray;
using zan::lang::DintArray2d;
using zan::lang::DintArray2dPtr;
using zan::lang::DString;
using zan::lang::DStringArray;
using zan::lang::DStringArrayPtr;

// Adding or removing a row of kSounds stops the build here until Game::kSoundCount agrees.
static_assert(GameTables::kSounds.size() == Game::kSoundCount);

// Rows are cell states and columns are colours; each element is an animation index. State 6 has
// offset 3, so with colour 2 it gives 7 x 2 + 3 = 17. The largest value is 7 x 4 + 6 = 34, just
// below kDecoration.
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

// The manager takes names, kinds and groups as separate arrays, so index i must describe the same
// sound in all three.
void Game::initSounds() {
  const int32_t count = static_cast<int32_t>(GameTables::kSounds.size());
  DStringArrayPtr names = new DStringArray(count);
  zan::lang::DintArrayPtr kinds = new DintArray(count);
  zan::lang::DintArrayPtr groups = new DintArray(count);
  for (int32_t i = 0; i < count; ++i) {
    const GameTables::Sound& sound = GameTables::kSounds[static_cast<size_t>(i)];
    names->set(i, new DString(sound.name));
    kinds->elementAt(i) = sound.kind;
    groups->elementAt(i) = sound.group;
  }
  gamelib::SoundManagerPtr manager = new gamelib::SoundManager();
  soundManager = manager;
  manager->init(names, kinds, groups, GameTables::kSoundGroups, true);
  manager->setSoundVolume(GameTables::kSoundVolume);
  manager->setMusicVolume(GameTables::kMusicVolume);
  // Silent until the player has answered the sound question or turned sound on.
  manager->enabled = 0;
}

int32_t Game::countLevels() {
  // Only archive entries count, under their bare names: loose files and folders do not.
  int32_t count = 0;
  try {
    // Levels are counted from index 0 up to the first missing one, so a level behind a gap is not
    // counted. The limit is tested first, which keeps the lookup below kMaxLevelCount. An entry of
    // size 0 still counts.
    while (count < kMaxLevelCount &&
           zan::io::D7zipInputStream::getSize(LevelFile::resourceName(count)) >= 0) {
      ++count;
    }
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException caught(raw);
    // An absorbed exception ends the count but keeps the levels found so far; anything that is not
    // a kException travels on.
    if (!caught->isA(zan::lang::kException)) throw caught.release();
  }
  return count;
}

// A load that raises a kException gives null, so a caller has to test the result before drawing
// with it.
zan::microedition::lcdui::DImagePtr Game::loadGameImage(const char16_t* name) {
  try {
    return zan::lang::dynamicCast<zan::microedition::lcdui::DImage>(
        gamelib::ResourceLookup::loadImage(new DString(name)));
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException caught(raw);
    if (!caught->isA(zan::lang::kException)) throw caught.release();
    return nullptr;
  }
}

// The raw pointer holds no reference, so it is good only while the image set keeps its animations.
// A missing set and an index out of range both give null.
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

}  // namespace sunnybeads
