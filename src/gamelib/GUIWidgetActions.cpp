// The action chains bound to a widget's events.
#include <utility>

#include "GUIWidget.h"
#include "win/lang/DInteger.h"

namespace gamelib {

using zan::lang::DInteger;
using zan::lang::DObjectPtr;
using zan::util::DHashtable;

// Binding replaces the whole chain held for the code, while a null action unbinds it. The table is
// created on the first real binding, so unbinding on a fresh widget creates nothing.
void GUIWidget::setAction(int32_t code, GUIActionPtr action) {
  if (!action) {
    if (eventTable_) eventTable_->remove(new DInteger(code));
    return;
  }
  if (!eventTable_) {
    eventTable_ = new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor);
  }
  eventTable_->put(new DInteger(code), std::move(action));
}

// Answers the head of the chain, which handleEvent fires and addAction extends; null when nothing
// is bound to the code.
GUIActionPtr GUIWidget::getAction(int32_t code) const {
  if (!eventTable_) return nullptr;
  return zan::lang::staticCast<GUIAction>(eventTable_->get(code));
}

void GUIWidget::addAction(int32_t code, GUIActionPtr action) {
  // An existing chain keeps its head and its table entry, and the new action joins it through
  // append; without a chain the action becomes the head.
  if (GUIActionPtr chain = getAction(code)) {
    chain->append(std::move(action));
  } else {
    setAction(code, std::move(action));
  }
}

GUIActionPtr GUIWidget::bindAction(int32_t code, int32_t type, int32_t parameter, DObjectPtr object,
                                   GUIAction::Callback callback) {
  GUIActionPtr action = new GUIAction(type, parameter, std::move(object), callback);
  // Drops whatever chain the code had: two calls with the same code leave only the second action
  // bound.
  setAction(code, action);
  return action;
}

GUIActionPtr GUIWidget::chainAction(int32_t code, int32_t type, int32_t parameter,
                                    DObjectPtr object, GUIAction::Callback callback) {
  GUIActionPtr action = new GUIAction(type, parameter, std::move(object), callback);
  // Unlike bindAction, this keeps the actions already bound to the code.
  addAction(code, action);
  return action;
}

GUIActionPtr GUIWidget::bindTargetAction(GUIWidgetPtr target, int32_t code, int32_t type,
                                         int32_t parameter, DObjectPtr object,
                                         GUIAction::Callback callback) {
  GUIActionPtr action = new GUIAction(type, parameter, std::move(object), callback);
  // The target is set before the action enters the table, so an event never finds it half set up.
  action->setTarget(std::move(target));
  setAction(code, action);
  return action;
}

GUIActionPtr GUIWidget::chainTargetAction(GUIWidgetPtr target, int32_t code, int32_t type,
                                          int32_t parameter, DObjectPtr object,
                                          GUIAction::Callback callback) {
  GUIActionPtr action = new GUIAction(type, parameter, std::move(object), callback);
  action->setTarget(std::move(target));
  addAction(code, action);
  return action;
}

}  // namespace gamelib
