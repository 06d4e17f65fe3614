// The game's links to the parts around its rules: sounds, the GUI screens and the high-score
// tables. Each does what the rules rely on (the sounds when a sound manager is there, the image
// set's boxes) and tells the play observer. The screen modes are the game object's own
// (GameScreen.cpp).
#include "Animation.h"
#include "AnimationArray.h"
#include "GUIEngine.h"
#include "Game.h"
#include "InputState.h"

namespace sunnybeads {

gamelib::GUIWidgetPtr Game::createLevelIntroScreen() {
  if (playObserver != nullptr) playObserver->levelIntroBuilt();
  return buildLevelIntroScreen();
}

void Game::pushGuiScreen(gamelib::GUIWidgetPtr screen) {
  gamelib::GUIEngine::getInstance()->pushScreen(std::move(screen));
  if (playObserver != nullptr) playObserver->screenPushed();
}

void Game::popGuiScreen() {
  gamelib::GUIEngine::getInstance()->popScreen();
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
