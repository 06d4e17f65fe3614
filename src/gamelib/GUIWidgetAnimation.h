// A skin drawable bound to a pattern of state bits: the bits of the state word that the mask
// looks at (bits 0-30) should have the values of `stateValue`. Mask bit 31 marks a transition
// drawable, shown while a state change waits to be applied.
#pragma once

#include <cstdint>

#include "GUIAnimation.h"
#include "GUIWidgetAnimation.ptr"
#include "win/lang/DObject.h"

namespace gamelib {

class GUIWidgetAnimation : public zan::lang::DObject {
 public:
  static constexpr uint32_t kTransitionFlag = 0x80000000u;
  static constexpr uint32_t kPatternMask = 0x7FFFFFFFu;

  GUIWidgetAnimation(uint32_t stateValue, uint32_t stateMask, GUIAnimationPtr animation)
      : stateValue(stateValue), stateMask(stateMask), animation_(std::move(animation)) {}
  const char* getClassName() const override { return "GUIWidgetAnimation"; }

  GUIAnimationPtr getAnimation() const { return animation_; }
  void setAnimation(GUIAnimationPtr animation) { animation_ = std::move(animation); }

  bool isTransition() const { return (stateMask & kTransitionFlag) != 0; }
  // The number of looked-at bits that agree with the state word.
  int32_t score(uint32_t state) const;

  uint32_t stateValue;
  uint32_t stateMask;

 private:
  GUIAnimationPtr animation_;
};

// The number of set bits, by a 256-entry table of byte bit counts.
int32_t bitCount(uint32_t word);

}  // namespace gamelib
