// The unit of behaviour of the GUI. A widget keeps, per event code, a chain of actions; firing
// the chain queues one clone per action on the GUI engine, each stamped with the event code,
// the firing widget (unless the action has its own target) and its own copy of the event's
// data. The game drains the queue once per frame step: its own ids first, then
// GUIEngine::performAction runs the built-in type, the callback and the sound.
#pragma once

#include <cstdint>
#include <memory>

#include "GUIAction.ptr"
#include "GUIWidget.ptr"
#include "win/lang/DObject.h"

namespace gamelib {

class GUIAction : public zan::lang::DObject {
 public:
  // Handed one reference to the action; its result is not used.
  using Callback = void (*)(GUIActionPtr action);
  static constexpr int32_t kNoSound = -1;

  GUIAction(int32_t type, int32_t parameter, zan::lang::DObjectPtr object, Callback callback);
  ~GUIAction() override;
  const char* getClassName() const override { return "GUIAction"; }

  // A new action with this one's type, parameter, object, callback, target, fired event code
  // and sound; no payload and no next.
  static GUIActionPtr copy(const GUIAction& other);

  // Queues clones of this action and of every action chained after it, in chain order.
  virtual void fire(GUIWidgetPtr widget, int32_t eventCode, const uint8_t* data, int32_t length);
  // The callback, then the sound on the engine's sound manager (when there is one).
  void perform();
  // Puts the action at the end of the chain that starts with this one.
  void append(GUIActionPtr action);

  GUIWidgetPtr getTarget() const;
  void setTarget(GUIWidgetPtr target);
  zan::lang::DObjectPtr getObject() const { return object_; }
  GUIActionPtr getNext() const { return next_; }

  int32_t getType() const { return type_; }
  int32_t getParameter() const { return parameter_; }
  Callback getCallback() const { return callback_; }
  int32_t getFiredEventCode() const { return firedEventCode_; }
  const uint8_t* getPayload() const { return payload_.get(); }
  int32_t getPayloadLength() const { return payloadLength_; }
  // The payload's 32-bit value at the index, when the payload holds it.
  bool readPayloadInt(int32_t index, int32_t& value) const;

  // Set by the game after creating an action.
  int32_t soundId = kNoSound;
  int32_t soundArgument = 0;
  uint8_t soundLoop = 0;

 private:
  int32_t type_;
  int32_t parameter_;
  zan::lang::DObjectPtr object_;
  Callback callback_;
  GUIWidgetPtr target_;
  int32_t firedEventCode_ = 0;
  std::unique_ptr<uint8_t[]> payload_;
  int32_t payloadLength_ = 0;
  GUIActionPtr next_;
};

}  // namespace gamelib
