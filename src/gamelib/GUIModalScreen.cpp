/*
 * Sets up a full-screen widget purely by binding actions: a tap on a corner label becomes a
 * soft-key event for the top screen, and up and down move the focus.
 */
#include "GUIModalScreen.h"

#include "GUIActionType.h"
#include "GUIEventCode.h"
#include "GUIText.h"
#include "WidgetAnchor.h"

namespace gamelib {

namespace {

GUIWidgetPtr softKeyLabel(int32_t anchor, int32_t softKey) {
  GUIWidgetPtr label = GUIModalScreen::createSoftKeyLabel();
  label->setAnchors(anchor, anchor);
  // The soft key is passed on as the event to broadcast, so kLeftSoftKey and kRightSoftKey must
  // stay equal to GUIEventCode::kSoftKey1 (1) and kSoftKey2 (3).
  label->bindAction(GUIEventCode::kPointerPressed, GUIActionType::kBroadcastToTop, softKey, nullptr,
                    nullptr);
  return label;
}

}  // namespace

GUIModalScreen::GUIModalScreen(int32_t id) : GUIWidget(id) {
  setFullScreen();
  leftLabel_ = softKeyLabel(WidgetAnchor::kBottomLeft, kLeftSoftKey);
  rightLabel_ = softKeyLabel(WidgetAnchor::kBottomRight, kRightSoftKey);
  bindAction(GUIEventCode::kDown, GUIActionType::kFocusNext, 0, nullptr, nullptr);
  bindAction(GUIEventCode::kUp, GUIActionType::kFocusPrevious, 0, nullptr, nullptr);
  addChild(leftLabel_);
  addChild(rightLabel_);
}

void GUIModalScreen::dispose() {
  leftLabel_ = nullptr;
  rightLabel_ = nullptr;
  GUIWidget::dispose();
}

// The label comes back without anchors, action or parent; the caller supplies them.
GUIWidgetPtr GUIModalScreen::createSoftKeyLabel() {
  GUIWidgetPtr label = new GUIWidget(kAnonymous);
  label->setFitToSkin(true);
  GUITextPtr text = new GUIText();
  text->anchor = WidgetAnchor::kCenter;
  label->setTextObject(text);
  label->setLayer(kOverlayLayer);
  return label;
}

}  // namespace gamelib
