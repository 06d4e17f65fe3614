// The game's links to the parts around its rules: sounds, the GUI and the high-score tables.
// Each does what the rules rely on (the sounds when a sound manager is there, the image set's
// boxes) and tells the observer; the menus and the name entry take over these bodies as they
// come. The screen modes are the game object's own (GameScreen.cpp).
#include "Animation.h"
#include "AnimationArray.h"
#include "Game.h"
#include "InputState.h"

namespace sunnybeads {

zan::lang::DObjectPtr Game::createLevelIntroScreen() {
  if (playObserver != nullptr) playObserver->levelIntroBuilt();
  return new zan::lang::DObject();
}

void Game::pushGuiScreen(zan::lang::DObjectPtr /*screen*/) {
  if (playObserver != nullptr) playObserver->screenPushed();
}

void Game::popGuiScreen() {
  if (playObserver != nullptr) playObserver->screenPopped();
}

bool Game::isHiscore(int32_t score) {
  const HiscoreTablePtr& table = arcade ? arcadeTable : progressTable;
  // A table not made yet stands for the default one: ten entries of 0 points.
  if (table.isNull()) return score > 0;
  return table->isHiscore(score);
}

namespace {

// The animation of the set, or null when the set is not loaded or has no such animation.
const gamelib::Animation* animationOf(const gamelib::ImageManagerPtr& images, int32_t index) {
  if (images.isNull()) return nullptr;
  gamelib::AnimationArrayPtr animations = images->getAnimations();
  if (animations.isNull() || index < 0 || index >= animations->length()) return nullptr;
  return animations->rawAt(index);
}

}  // namespace

int32_t Game::gameAnimationWidth(int32_t animation) const {
  const gamelib::Animation* found = animationOf(gameImages, animation);
  return found == nullptr ? 0 : found->getWidth();
}

int32_t Game::gameAnimationHeight(int32_t animation) const {
  const gamelib::Animation* found = animationOf(gameImages, animation);
  return found == nullptr ? 0 : found->getHeight();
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
