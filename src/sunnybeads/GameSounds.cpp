// The game's sounds: the sound table's manager, the one-shot and looping sounds, and the looping
// move sound with its player. Each plays only when a sound manager is there and tells the play
// observer either way.
#include "Game.h"
#include "GameTables.h"
#include "win/lang/DString.h"

namespace sunnybeads {

using zan::lang::DintArray;
using zan::lang::DString;
using zan::lang::DStringArray;
using zan::lang::DStringArrayPtr;

static_assert(GameTables::kSounds.size() == Game::kSoundCount);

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
  manager->setSoundVolume(kDefaultSoundVolume);
  manager->setMusicVolume(kDefaultMusicVolume);
  // Silent until the player has answered the sound question or turned sound on.
  manager->enabled = 0;
}

void Game::playSoundOnce(int32_t id, int32_t pan) {
  if (!soundManager.isNull()) soundManager->playOnce(id, pan);
  if (playObserver != nullptr) playObserver->soundPlayed(id, false, pan);
}

void Game::playSoundLooped(int32_t id, int32_t pan) {
  if (!soundManager.isNull()) soundManager->play(id, true, pan);
  if (playObserver != nullptr) playObserver->soundPlayed(id, true, pan);
}

void Game::stopAllSounds() {
  if (!soundManager.isNull()) soundManager->stop(gamelib::SoundManager::kStopEverything, false);
  if (playObserver != nullptr) playObserver->allSoundsStopped();
}

void Game::startMoveSound(int32_t pan) {
  moveSoundPlayer = nullptr;
  if (!soundManager.isNull()) moveSoundPlayer = soundManager->play(SoundId::kMove, true, pan);
  if (playObserver != nullptr) playObserver->soundPlayed(SoundId::kMove, true, pan);
}

void Game::panMoveSound(int32_t pan) {
  if (!moveSoundPlayer.isNull()) moveSoundPlayer->setPan(pan);
  if (playObserver != nullptr) playObserver->moveSoundPanned(pan);
}

void Game::stopMoveSound() {
  if (!soundManager.isNull()) soundManager->stopSound(SoundId::kMove);
  moveSoundPlayer = nullptr;
  if (playObserver != nullptr) playObserver->soundStopped(SoundId::kMove);
}

}  // namespace sunnybeads
