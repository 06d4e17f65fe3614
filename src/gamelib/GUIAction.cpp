/*
 * Turns events into queued work and later carries it out. Firing runs nothing on the spot: it
 * posts detached clones, so the original chain can be fired again or changed while they wait. When
 * the engine performs a clone, it runs the callback and then the sound.
 */
#include "GUIAction.h"

#include <cstring>
#include <utility>

#include "GUIEngine.h"
#include "GUIWidget.h"
#include "SoundManager.h"

namespace gamelib {

GUIAction::GUIAction(int32_t type, int32_t parameter, zan::lang::DObjectPtr object,
                     Callback callback)
    : type_(type), parameter_(parameter), object_(std::move(object)), callback_(callback) {}

// Unlinks the chain behind it one action at a time, so a long chain does not recurse.
GUIAction::~GUIAction() {
  GUIActionPtr rest = std::move(next_);
  // A count of 1 means only this loop holds the action. A tail that someone else still holds is
  // left whole.
  while (rest && rest->referenceCount() == 1) {
    GUIActionPtr after = std::move(rest->next_);
    rest = std::move(after);
  }
}

GUIActionPtr GUIAction::copy(const GUIAction& other) {
  GUIActionPtr clone = new GUIAction(other.type_, other.parameter_, other.object_, other.callback_);
  clone->target_ = other.target_;
  clone->firedEventCode_ = other.firedEventCode_;
  clone->soundId = other.soundId;
  clone->soundArgument = other.soundArgument;
  clone->soundLoop = other.soundLoop;
  return clone;
}

void GUIAction::fire(GUIWidgetPtr widget, int32_t eventCode, const uint8_t* data, int32_t length) {
  GUIActionPtr clone = copy(*this);
  // The clone is changed, not this action, so a shared action without a target can serve a
  // different widget at each firing.
  if (!clone->target_) clone->target_ = widget;
  if (data != nullptr && length > 0) {
    clone->payload_ = std::make_unique<uint8_t[]>(static_cast<size_t>(length));
    std::memcpy(clone->payload_.get(), data, static_cast<size_t>(length));
    clone->payloadLength_ = length;
  }
  clone->firedEventCode_ = eventCode;
  GUIEngine::getInstance()->postAction(std::move(clone));
  if (next_) next_->fire(std::move(widget), eventCode, data, length);
}

void GUIAction::perform() {
  // The pointer made here adds a reference, so the action must already be owned by one when
  // perform is called. The callback may still change the sound, which is read afterwards.
  if (callback_ != nullptr) callback_(GUIActionPtr(this));
  if (soundId == kNoSound) return;
  SoundManagerPtr sounds = GUIEngine::getInstance()->getSoundManager();
  if (sounds) sounds->play(soundId, soundLoop != 0, soundArgument);
}

void GUIAction::append(GUIActionPtr action) {
  // The action may bring a chain of its own. It must not already be in this chain, or the links
  // would form a ring.
  GUIAction* last = this;
  while (last->next_) last = last->next_.rawGet();
  last->next_ = std::move(action);
}

GUIWidgetPtr GUIAction::getTarget() const {
  return target_;
}

void GUIAction::setTarget(GUIWidgetPtr target) {
  target_ = std::move(target);
}

bool GUIAction::readPayloadInt(int32_t index, int32_t& value) const {
  // The end is computed in 64 bits so a large index cannot wrap. With an 8-byte payload, index 1
  // ends at 8 and is read; index 2 ends at 12 and fails, leaving value untouched.
  const int64_t end = (int64_t{index} + 1) * static_cast<int64_t>(sizeof(int32_t));
  if (index < 0 || payload_ == nullptr || end > payloadLength_) return false;
  std::memcpy(&value, payload_.get() + index * sizeof(int32_t), sizeof(int32_t));
  return true;
}

}  // namespace gamelib
