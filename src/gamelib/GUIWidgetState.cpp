// States and skins: pending states, best-match drawables by state pattern, transitions and the
// application of a state with its events and focus moves.
#include <utility>

#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIWidget.h"
#include "GUIWidgetAnimation.h"
#include "SkinPart.h"
#include "WidgetState.h"
#include "common/util/DEnumeration.h"
#include "win/lang/DInteger.h"

namespace gamelib {

using zan::lang::DInteger;
using zan::lang::DObjectPtr;
using zan::util::DHashtable;
using zan::util::DHashtablePtr;
using zan::util::DVector;
using zan::util::DVectorPtr;

namespace {

DHashtablePtr newTable() {
  return new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor);
}

GUIWidgetAnimation& bindingAt(const DVector& list, int32_t index) {
  return *zan::lang::staticCast<GUIWidgetAnimation>(list.elementAt(index)).rawGet();
}

// The binding of the list that scores best against the state among the steady or the
// transition ones; ties keep the earlier binding. Null when the list has none of the kind.
GUIWidgetAnimation* bestBinding(const DVector& list, bool transition, uint32_t state,
                                int32_t& bestScore) {
  GUIWidgetAnimation* best = nullptr;
  for (int32_t i = 0; i < list.size(); ++i) {
    GUIWidgetAnimation& binding = bindingAt(list, i);
    if (binding.isTransition() != transition) continue;
    const int32_t score = binding.score(state);
    // The first binding of the kind is taken even with score 0, so the caller's bestScore is not
    // read before it has been set here.
    if (best == nullptr || score > bestScore) {
      best = &binding;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace

// Changes only the pending word at first. If a transition drawable fits it, current_ keeps its old
// value until commitState finds the transitions finished; otherwise the change is applied within
// this call.
int32_t GUIWidget::setState(uint32_t bits, bool on) {
  // The refusal drops the whole call, including other bits passed along with the focus bit.
  if ((bits & WidgetState::kFocused) != 0 && on && !isFocusable()) return 0;
  pending_ = on ? (pending_ | bits) : (pending_ & ~bits);
  const int32_t transitions = selectAnimations(true);
  if (transitions > 0) return transitions;
  applyState();
  return 0;
}

void GUIWidget::setStateNow(uint32_t bits, bool on) {
  // Skips both the focus test and the transitions. Bits still waiting from an earlier setState are
  // applied along with these.
  pending_ = on ? (pending_ | bits) : (pending_ & ~bits);
  applyState();
}

void GUIWidget::setFocus(bool on) {
  // Widgets in the decoration and overlay layers ignore this call in both directions.
  if (layer_ == kContentLayer) setState(WidgetState::kFocused, on);
}

bool GUIWidget::stateChanged(uint32_t mask) const {
  // The mask counts as on only when all its bits are set: for mask 0b11, going from 0b01 to 0b11
  // is a change, from 0b01 to 0b10 is not.
  return ((previous_ & mask) == mask) != ((current_ & mask) == mask);
}

bool GUIWidget::stateChangedTo(uint32_t mask, bool on) const {
  return stateChanged(mask) && hasState(mask) == on;
}

bool GUIWidget::isFocusable() const {
  // Reads the current word, so a pending show or enable does not count yet. alwaysFocusable_
  // stands in for the enabled bit but not for the visible one.
  return hasState(WidgetState::kVisible) &&
         (alwaysFocusable_ != 0 || hasState(WidgetState::kEnabled));
}

void GUIWidget::applyState() {
  if (transitionTable_) {
    zan::util::DEnumerationPtr drawables = transitionTable_->elements();
    while (drawables->hasMoreElements()) {
      GUIAnimationPtr drawable = zan::lang::staticCast<GUIAnimation>(drawables->nextElement());
      // Rewinds the transition drawables for their next use; one left finished would let
      // commitState apply a later change without playing it.
      drawable->setFrame(0);
      drawable->setFinished(false);
    }
  }
  // Kept in a local because actions fired below may apply further states and overwrite current_
  // and previous_.
  const uint32_t before = current_;
  previous_ = current_;
  current_ = pending_;
  // Chosen before the events go out, so actions already find the drawables of the new state.
  selectAnimations(false);
  sendStateEvents(before, current_);
  moveFocusOnApply(before, current_);
  // A pulse bit that has just come on is switched off again, after its own event has been sent.
  // This goes through setState, so a fitting transition can delay it.
  if ((before & WidgetState::kPulse) == 0 && (current_ & WidgetState::kPulse) != 0) {
    setState(WidgetState::kPulse, false);
  }
}

void GUIWidget::commitState() {
  if (current_ == pending_) return;
  if (transitionTable_) {
    zan::util::DEnumerationPtr drawables = transitionTable_->elements();
    while (drawables->hasMoreElements()) {
      // A single unfinished transition drawable holds back the whole state word; with none chosen,
      // the pending state is applied at once.
      if (!zan::lang::staticCast<GUIAnimation>(drawables->nextElement())->isFinished()) return;
    }
  }
  applyState();
}

// Rebuilds one of the two drawable tables, for the pending word with transition and the current
// word without, and answers how many parts received a drawable.
int32_t GUIWidget::selectAnimations(bool transition) {
  DHashtablePtr& table = tableFor(transition);
  if (table) table->clear();
  if (!skinParts_) return 0;
  const uint32_t state = transition ? pending_ : current_;
  int32_t chosen = 0;
  zan::util::DEnumerationPtr parts = skinParts_->keys();
  while (parts->hasMoreElements()) {
    DObjectPtr part = parts->nextElement();
    DVectorPtr list = zan::lang::staticCast<DVector>(skinParts_->get(part));
    int32_t score = 0;
    GUIWidgetAnimation* best = bestBinding(*list, transition, state, score);
    // A transition needs at least one agreeing bit, while a steady binding is accepted with score
    // 0, so a part with steady bindings always shows one of them.
    if (best == nullptr || (transition && score == 0)) continue;
    if (!table) table = newTable();
    table->put(part, best->getAnimation());
    ++chosen;
  }
  return chosen;
}

void GUIWidget::setAnimation(int32_t part, GUIAnimationPtr animation, uint32_t value,
                             uint32_t mask) {
  if (!skinParts_) skinParts_ = newTable();
  DVectorPtr list = zan::lang::staticCast<DVector>(skinParts_->get(part));
  if (!list) {
    list = new DVector();
    skinParts_->put(new DInteger(part), list);
  }
  // A binding with the same value and mask is replaced rather than doubled. The new one goes to
  // the end of the list and so loses ties against those before it.
  for (int32_t i = 0; i < list->size(); ++i) {
    const GUIWidgetAnimation& binding = bindingAt(*list, i);
    if (binding.stateValue == value && binding.stateMask == mask) {
      list->removeElementAt(i);
      break;
    }
  }
  // A null animation therefore just removes the binding.
  if (animation) list->addElement(new GUIWidgetAnimation(value, mask, std::move(animation)));
}

GUIAnimationPtr GUIWidget::addImageAnimation(int32_t part, ImageManagerPtr imageSet, int32_t index,
                                             bool loop, uint32_t value, uint32_t mask) {
  GUIAnimationPtr animation = new GUIAnimation(std::move(imageSet), index, loop);
  setAnimation(part, animation, value, mask);
  return animation;
}

GUIAnimationPtr GUIWidget::addImage(int32_t part, zan::microedition::lcdui::DImagePtr image,
                                    uint32_t value, uint32_t mask) {
  GUIAnimationPtr animation = new GUIAnimation(std::move(image));
  setAnimation(part, animation, value, mask);
  return animation;
}

GUIAnimationPtr GUIWidget::addColorBox(int32_t part, int32_t fillColor, int32_t borderColor,
                                       uint32_t value, uint32_t mask) {
  GUIAnimationPtr animation = new GUIAnimation(fillColor, borderColor);
  setAnimation(part, animation, value, mask);
  return animation;
}

GUIAnimationPtr GUIWidget::getPartAnimation(int32_t part) const {
  // While a change waits, only transition drawables are answered, so a part without one yields
  // null even if it has a steady drawable.
  const DHashtablePtr& table = current_ == pending_ ? steadyTable_ : transitionTable_;
  if (!table) return nullptr;
  return zan::lang::staticCast<GUIAnimation>(table->get(part));
}

DVectorPtr GUIWidget::getPartBindings(int32_t part) const {
  if (!skinParts_) return nullptr;
  return zan::lang::staticCast<DVector>(skinParts_->get(part));
}

void GUIWidget::fitToSkin() {
  if (fitToSkin_ == 0) return;
  GUIAnimationPtr part = getPartAnimation(SkinPart::kClientBackground);
  if (!part) return;
  const GUIPoint extent = part->getExtent();
  // Ends the work once the client already has the drawable's extent, so repeated fitting leaves
  // the geometry alone.
  if (extent == client_.size()) return;
  setClientRect(client_.x, client_.y, extent.x, extent.y, true);
}

DHashtablePtr& GUIWidget::tableFor(bool transition) {
  // Answers a reference to the member itself, so a table created by selectAnimations is stored in
  // the widget.
  return transition ? transitionTable_ : steadyTable_;
}

void GUIWidget::sendStateEvents(uint32_t before, uint32_t after) {
  // Fixed before the first event, so states changed by actions do not alter which events are sent.
  // Going from 0b0101 to 0b0110 sends cleared for bit 0, then set for bit 1.
  const uint32_t changed = before ^ after;
  for (int32_t bit = 0; bit < WidgetState::kBitCount; ++bit) {
    const uint32_t value = 1u << bit;
    if ((changed & value) == 0) continue;
    const int32_t code =
        (after & value) != 0 ? GUIEventCode::stateSet(bit) : GUIEventCode::stateCleared(bit);
    handleEvent(code, false, nullptr, 0);
  }
}

void GUIWidget::moveFocusOnApply(uint32_t before, uint32_t after) {
  const bool wasFocused = (before & WidgetState::kFocused) != 0;
  const bool isFocused = (after & WidgetState::kFocused) != 0;
  if (wasFocused == isFocused || !parent_) return;
  // A counted copy, as actions run by the state changes below may detach this widget from its
  // parent.
  GUIWidgetPtr parent = parent_;
  if (isFocused) {
    GUIWidgetPtr sibling = parent->focusedChild_;
    if (sibling && sibling.rawGet() != this && sibling->layer_ == kContentLayer) {
      // Comes before this widget is recorded: the sibling clears the parent's focusedChild_ when
      // its loss is applied, and must not wipe the new entry.
      sibling->setState(WidgetState::kFocused, false);
    }
    if (!parent->hasState(WidgetState::kFocused) && parent->layer_ == kContentLayer) {
      // Applying this repeats the step one level up, so focus climbs towards the root. Keys need
      // that, since processKeys stops at a container without focus.
      parent->setState(WidgetState::kFocused, true);
    }
    // Also scrolls the parent towards this widget if it is not wholly in view.
    parent->setFocusedChild(self());
  } else if (parent->focusedChild_.rawGet() == this) {
    // Reached only while this widget is still the recorded one, so a loss applied late leaves a
    // newer sibling's entry in place.
    parent->focusedChild_ = nullptr;
  }
}

}  // namespace gamelib
