// Construction, text, the tree, geometry, the frame pass, painting and disposal.
#include "GUIWidget.h"

#include <utility>

#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "SkinPart.h"
#include "WidgetState.h"
#include "win/lang/DExceptionBase.h"

namespace gamelib {

using zan::lang::DStringPtr;
using zan::microedition::lcdui::DGraphics;
using zan::util::DHashtable;
using zan::util::DVector;
using zan::util::DVectorArray;
using zan::util::DVectorPtr;

// Registration comes last because it hands out a counted pointer to this widget, and layerList can
// only be used once each layer has its list. A subclass's own constructor has not run yet at that
// point, so virtual calls made during registration would still reach GUIWidget's versions.
GUIWidget::GUIWidget(int32_t id)
    : id_(id),
      layers_(new DVectorArray(kLayerCount)),
      previous_(WidgetState::kInitial),
      current_(WidgetState::kInitial),
      pending_(WidgetState::kInitial),
      skinParts_(new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor)) {
  for (int32_t layer = 0; layer < kLayerCount; ++layer) layers_->set(layer, new DVector());
  GUIEngine::getInstance()->registerWidget(self());
}

GUIWidget::~GUIWidget() = default;

// ---- text ----

void GUIWidget::setTextKey(DStringPtr key) {
  // A null key removes the whole text object, whereas setText ignores a null and keeps the text as
  // it is.
  if (!key) {
    text_ = nullptr;
    return;
  }
  if (!text_) text_ = new GUIText();
  text_->setTextKey(std::move(key));
}

void GUIWidget::setText(DStringPtr text) {
  if (!text) return;
  if (!text_) text_ = new GUIText();
  text_->setText(std::move(text));
}

// ---- tree ----

GUIWidgetPtr GUIWidget::addChild(GUIWidgetPtr child) {
  if (!child) child = new GUIWidget(kAnonymous);
  // A widget inside its own subtree would make the tree a loop.
  if (isSelfOrAncestor(child)) return nullptr;
  // Leaving the old parent first keeps a child in one parent's lists at a time. Adding a child
  // again to the same parent therefore moves it to the end of its layer instead of listing it
  // twice.
  if (GUIWidgetPtr previous = child->parent_) previous->removeChild(child);
  child->parent_ = self();
  layerList(child->layer_).addElement(child);
  return child;
}

void GUIWidget::removeChild(GUIWidgetPtr child) {
  if (!child) return;
  // Searches all the layers rather than trusting the child's own layer number. A widget that is in
  // none of them keeps its parent pointer.
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    if (layerList(layer).removeElement(child)) {
      child->parent_ = nullptr;
      return;
    }
  }
}

// Only this parent's lists change; setLayer records the new number in the child. The check runs
// first, so a bad layer raises before the child has been taken out of its list.
void GUIWidget::moveChildToLayer(GUIWidgetPtr child, int32_t layer) {
  checkLayer(layer);
  for (int32_t each = 0; each < kLayerCount; ++each) layerList(each).removeElement(child);
  layerList(layer).addElement(std::move(child));
}

// Without a parent only the number is stored, and addChild later uses it to pick the list.
void GUIWidget::setLayer(int32_t layer) {
  checkLayer(layer);
  if (parent_) parent_->moveChildToLayer(self(), layer);
  layer_ = layer;
}

// Later children are painted over earlier ones, so the front is the end of the layer's list. A
// widget that is not in the list, or is already last, changes nothing.
void GUIWidget::bringChildToFront(GUIWidgetPtr child) {
  DVector& list = layerList(child->layer_);
  const int32_t index = list.indexOf(child);
  if (index < 0 || index == list.size() - 1) return;
  list.removeElementAt(index);
  list.addElement(std::move(child));
}

void GUIWidget::bringToFront() {
  if (parent_) parent_->bringChildToFront(self());
}

// Goes depth first through layers 0, 1 and 2, testing a child before its own subtree; the widget
// itself is not tested. With duplicate ids the first match in that order wins.
GUIWidgetPtr GUIWidget::findChild(int32_t id, bool recursive) const {
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    const DVector& list = layerList(layer);
    for (int32_t i = 0; i < list.size(); ++i) {
      GUIWidgetPtr child = zan::lang::staticCast<GUIWidget>(list.elementAt(i));
      if (child->id_ == id) return child;
      if (recursive) {
        if (GUIWidgetPtr found = child->findChild(id, true)) return found;
      }
    }
  }
  return nullptr;
}

zan::util::DVectorPtr GUIWidget::childrenOf(int32_t layer) const {
  checkLayer(layer);
  return layers_->get(layer);
}

bool GUIWidget::isSelfOrAncestor(const GUIWidgetPtr& other) const {
  for (const GUIWidget* each = this; each != nullptr; each = each->parent_.rawGet()) {
    if (each == other.rawGet()) return true;
  }
  return false;
}

// ---- geometry ----

void GUIWidget::setBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
  const GUIRect wanted{x, y, width, height};
  if (wanted == bounds_) return;
  // The margins must be read before bounds_ is overwritten. With bounds 100 wide and a client
  // rectangle at x 10 that is 80 wide, the right margin is 100 - 80 - 10 = 10, so widening to 200
  // gives a client width of 200 - 10 - 10 = 180.
  const int32_t rightMargin = bounds_.width - client_.width - client_.x;
  const int32_t bottomMargin = bounds_.height - client_.height - client_.y;
  bounds_ = wanted;
  setClientRect(client_.x, client_.y, width - client_.x - rightMargin,
                height - client_.y - bottomMargin, false);
  // Sent once the client rectangle fits the new bounds: handlers read the client size.
  handleEvent(GUIEventCode::kBoundsChanged, false, nullptr, 0);
}

void GUIWidget::setPosition(int32_t x, int32_t y) {
  setBounds(x, y, bounds_.width, bounds_.height);
}

void GUIWidget::setSize(int32_t width, int32_t height) {
  setBounds(bounds_.x, bounds_.y, width, height);
}

void GUIWidget::setFullScreen() {
  setBounds(0, 0, ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
}

void GUIWidget::setClientRect(int32_t x, int32_t y, int32_t width, int32_t height, bool grow) {
  if (!grow) {
    if (x + width >= bounds_.width) width = bounds_.width - x;
    if (y + height >= bounds_.height) height = bounds_.height - y;
    client_ = {x, y, width, height};
    return;
  }
  // Here the client rectangle leads and the bounds follow, with their position unchanged. With
  // bounds 100 wide and a client at x 10, 80 wide, the right margin is 10; asking for a client
  // width of 120 gives bounds of 10 + 120 + 10 = 140.
  const int32_t rightMargin = bounds_.width - client_.width - client_.x;
  const int32_t bottomMargin = bounds_.height - client_.height - client_.y;
  client_ = {x, y, width, height};
  const GUIRect grown{bounds_.x, bounds_.y, x + width + rightMargin, y + height + bottomMargin};
  if (grown == bounds_) return;
  bounds_ = grown;
  handleEvent(GUIEventCode::kBoundsChanged, false, nullptr, 0);
}

GUIRect GUIWidget::getBounds() {
  fitToSkin();
  return bounds_;
}

void GUIWidget::setAnchors(int32_t anchorInParent, int32_t ownAnchor) {
  anchorInParent_ = anchorInParent;
  ownAnchor_ = ownAnchor;
}

// The order matters: own position, anchor in the parent's area, own anchor, then the parent's
// client origin and scroll, which apply to content children only. If the anchors shift nothing, a
// child at x 5 in a parent with client x 10 and scroll 30 lands at 5 + 10 - 30 = -15.
GUIPoint GUIWidget::toParent(GUIPoint point, bool withScroll) const {
  GUIPoint placed{point.x + bounds_.x, point.y + bounds_.y};
  placed = applyAnchor(placed, parentAreaSize(), anchorInParent_);
  placed = removeAnchor(placed, bounds_.size(), ownAnchor_);
  if (layer_ == kContentLayer && parent_) placed = parent_->fromClient(placed, withScroll);
  return placed;
}

GUIPoint GUIWidget::toScreen(GUIPoint point) const {
  for (const GUIWidget* each = this; each != nullptr; each = each->parent_.rawGet()) {
    point = each->toParent(point, true);
  }
  return point;
}

GUIRect GUIWidget::toParentRect(GUIRect rect, bool withScroll) const {
  const GUIPoint corner = toParent(rect.position(), withScroll);
  return {corner.x, corner.y, rect.width, rect.height};
}

GUIRect GUIWidget::toScreenRect(GUIRect rect) const {
  const GUIPoint corner = toScreen(rect.position());
  return {corner.x, corner.y, rect.width, rect.height};
}

// The inverse of fromClient when both get the same withScroll. With client x 10 and scroll 30, x
// 15 becomes 15 - 10 + 30 = 35, and fromClient turns 35 back into 15.
GUIPoint GUIWidget::toClient(GUIPoint point, bool withScroll) const {
  GUIPoint moved{point.x - client_.x, point.y - client_.y};
  if (withScroll) {
    moved.x += scrollX_;
    moved.y += scrollY_;
  }
  return moved;
}

GUIPoint GUIWidget::fromClient(GUIPoint point, bool withScroll) const {
  GUIPoint moved{point.x + client_.x, point.y + client_.y};
  if (withScroll) {
    moved.x -= scrollX_;
    moved.y -= scrollY_;
  }
  return moved;
}

// ---- frame pass ----

void GUIWidget::hitTest(GUIRect visibleClientArea) {
  if (!isVisibleNowOrPending() || InputState::pointerPressed == 0) return;
  // The frame pass also visits the children of hidden widgets, so a widget's own visible bit does
  // not prove that it is on show.
  if (hasHiddenAncestor()) return;
  if (rectContainsPoint(visibleClientArea, {InputState::pointerX, InputState::pointerY})) {
    GUIEngine::getInstance()->setPointerWidget(self());
  }
}

void GUIWidget::processChildren(int32_t layer, GUIRect clip, GUIRect area) {
  DVectorPtr list = childrenOf(layer);
  // Runs from the last child to the first. If three children are listed and the last one's handler
  // removes two, the size is 1, so index 1 is skipped and index 0 still runs.
  for (int32_t i = list->size() - 1; i >= 0; --i) {
    // A child's handlers may shrink the list while the pass runs.
    if (i >= list->size()) continue;
    zan::lang::staticCast<GUIWidget>(list->elementAt(i))->process(clip, area);
  }
}

bool GUIWidget::hasHiddenAncestor() const {
  for (const GUIWidget* each = parent_.rawGet(); each != nullptr; each = each->parent_.rawGet()) {
    if (!each->isVisibleNowOrPending()) return true;
  }
  return false;
}

bool GUIWidget::runUpdateA() {
  return updateA_ != nullptr && updateA_(self()) != 0;
}

void GUIWidget::runUpdateB() {
  if (updateB_ != nullptr) updateB_(self());
}

void GUIWidget::onUpdate() {
  if (updateA_ != nullptr && updateA_(self()) != 0) return;
  if (updateB_ != nullptr) updateB_(self());
}

// Does not test visibility, so update callbacks run for hidden widgets too. The screen rectangle
// is taken before onUpdate: a move made there shifts the children from the next pass on, while a
// changed scroll offset counts at once because content children read it when they are placed.
void GUIWidget::process(GUIRect clip, GUIRect area) {
  const GUIRect at = screenRectIn(area);
  const GUIRect clientArea = clientAreaOf(at);
  const GUIRect visible = intersectRect(clip, clientArea);
  hitTest(visible);
  onUpdate();
  animateScroll();
  // Content children count from this widget's corner, as toScreen does; their own placement
  // adds the client origin and the scroll offset.
  processChildren(kContentLayer, visible, {at.x, at.y, client_.width, client_.height});
  // Decoration and overlay children get the incoming clip, not the client area, so they can take
  // the pointer outside the client rectangle.
  processChildren(kDecorationLayer, clip, at);
  processChildren(kOverlayLayer, clip, at);
}

// ---- painting ----

void GUIWidget::paint(DGraphicsPtr graphics, GUIRect area) {
  if (!isVisibleNowOrPending()) return;
  // An override that answers non-zero also skips commitState and the post-paint callback below.
  if (paintOverride_ != nullptr && paintOverride_(self(), graphics) != 0) return;
  DGraphics& g = *graphics;
  const GUIRect savedClip = GUIEngine::getClip(graphics);
  // Must come before the rectangles are computed, since fitting may change the bounds they are
  // built from.
  fitToSkin();
  const GUIRect at = screenRectIn(area);
  const GUIRect clientArea = clientAreaOf(at);
  if (rectsIntersect(at, GUIEngine::screenRect())) {
    paintBackground(graphics, at);
    GUIEngine::clipRect(graphics, clientArea.x, clientArea.y, clientArea.width, clientArea.height);
    if (g.getClipWidth() > 0 && g.getClipHeight() > 0) {
      paintClientBackground(graphics, clientArea);
      paintText(graphics, clientArea);
      paintChildren(graphics, kContentLayer, {at.x, at.y, client_.width, client_.height});
    }
    // The frame and the decoration children lie outside the client area, so the caller's clip has
    // to be back before they are painted.
    GUIEngine::setClip(graphics, savedClip.x, savedClip.y, savedClip.width, savedClip.height);
    paintFrame(graphics, at);
    paintChildren(graphics, kDecorationLayer, at);
  }
  // Stands outside the on-screen test, so a pending state change is committed even while the
  // widget is off the screen.
  commitState();
  if (postPaint_ != nullptr) postPaint_(self(), graphics);
}

// Needs the visible bit in the current state, while paint also accepts a pending one. The children
// are drawn with paint, which leaves out their own overlay layers.
void GUIWidget::paintOverlay(DGraphicsPtr graphics, GUIRect area) {
  if (!hasState(WidgetState::kVisible)) return;
  paintChildren(std::move(graphics), kOverlayLayer, screenRectIn(area));
}

void GUIWidget::paintChildren(DGraphicsPtr graphics, int32_t layer, GUIRect rect) {
  DVectorPtr list = childrenOf(layer);
  for (int32_t i = 0; i < list->size(); ++i) {
    zan::lang::staticCast<GUIWidget>(list->elementAt(i))->paint(graphics, rect);
  }
}

void GUIWidget::paintBackground(DGraphicsPtr graphics, GUIRect rect) {
  if (GUIAnimationPtr part = getPartAnimation(SkinPart::kBackground)) {
    part->fillRect(std::move(graphics), rect.x, rect.y, rect.width, rect.height);
  }
}

void GUIWidget::paintClientBackground(DGraphicsPtr graphics, GUIRect rect) {
  if (GUIAnimationPtr part = getPartAnimation(SkinPart::kClientBackground)) {
    part->fillRect(std::move(graphics), rect.x, rect.y, rect.width, rect.height);
  }
}

// The tag counts from the client area's corner: a client area at (20, 30) with a tag at (5, 4)
// sized 60 by 12 gives (25, 34) with that same size. An empty tag falls back to the client area.
GUIRect GUIWidget::textAreaIn(GUIRect clientArea) const {
  if (GUIAnimationPtr part = getPartAnimation(SkinPart::kClientBackground)) {
    const GUIRect tag = part->getRect(textTagId_);
    if (tag.width > 0 && tag.height > 0) {
      return {clientArea.x + tag.x, clientArea.y + tag.y, tag.width, tag.height};
    }
  }
  return clientArea;
}

void GUIWidget::paintText(DGraphicsPtr graphics, GUIRect rect) {
  if (!text_) return;
  const GUIRect textRect = textAreaIn(rect);
  const GUIRect savedClip = GUIEngine::getClip(graphics);
  GUIEngine::clipRect(graphics, textRect.x, textRect.y, textRect.width, textRect.height);
  // Scrolling shifts the text but not the clip, so a vertical offset of 15 draws it 15 pixels
  // higher inside the same window.
  text_->paint(graphics, textRect.x - scrollX_, textRect.y - scrollY_, textRect.width,
               textRect.height);
  // Content children are painted next and must not stay cut to the text's rectangle.
  GUIEngine::setClip(graphics, savedClip.x, savedClip.y, savedClip.width, savedClip.height);
}

void GUIWidget::paintFrame(DGraphicsPtr graphics, GUIRect rect) {
  const int32_t x = rect.x;
  const int32_t y = rect.y;
  const int32_t bw = bounds_.width;
  const int32_t bh = bounds_.height;
  // Edges sit against the client rectangle, not the outer bounds. With client y 20 and a part 6
  // high, the top strip covers y + 14 up to y + 20, ending where the client area starts.
  if (GUIAnimationPtr top = getPartAnimation(SkinPart::kTopEdge)) {
    const GUIPoint e = top->getExtent();
    top->fillRect(graphics, x, y + client_.y - e.y, bw, e.y);
  }
  if (GUIAnimationPtr bottom = getPartAnimation(SkinPart::kBottomEdge)) {
    const GUIPoint e = bottom->getExtent();
    bottom->fillRect(graphics, x, y + client_.y + client_.height, bw, e.y);
  }
  if (GUIAnimationPtr left = getPartAnimation(SkinPart::kLeftEdge)) {
    const GUIPoint e = left->getExtent();
    left->fillRect(graphics, x + client_.x - e.x, y, e.x, bh);
  }
  if (GUIAnimationPtr right = getPartAnimation(SkinPart::kRightEdge)) {
    const GUIPoint e = right->getExtent();
    right->fillRect(graphics, x + client_.x + client_.width, y, e.x, bh);
  }
  // Points and part numbers are matched by index, so both arrays must keep the same order. Corners
  // come after the edges and cover them where they overlap.
  const GUIPoint corners[] = {{x, y}, {x + bw, y}, {x, y + bh}, {x + bw, y + bh}};
  const int32_t cornerParts[] = {SkinPart::kTopLeftCorner, SkinPart::kTopRightCorner,
                                 SkinPart::kBottomLeftCorner, SkinPart::kBottomRightCorner};
  for (int32_t i = 0; i < 4; ++i) {
    if (GUIAnimationPtr corner = getPartAnimation(cornerParts[i])) {
      corner->drawAndAdvance(graphics, corners[i].x, corners[i].y, 0, 0);
    }
  }
}

void GUIWidget::setUpdateCallbacks(UpdateA first, UpdateB second) {
  updateA_ = first;
  updateB_ = second;
}

// ---- disposal ----

void GUIWidget::dispose() {
  // Unregistering may drop the last other counted pointer to this widget; this one keeps the
  // object alive until the function returns.
  GUIWidgetPtr keep = self();
  parent_ = nullptr;
  eventTable_ = nullptr;
  focusedChild_ = nullptr;
  skinParts_ = nullptr;
  transitionTable_ = nullptr;
  steadyTable_ = nullptr;
  text_ = nullptr;
  // The lists are emptied but stay in place, so a child loop still running over one finds size 0
  // and stops touching it.
  for (int32_t layer = 0; layer < kLayerCount; ++layer) layerList(layer).removeAllElements();
  GUIEngine::getInstance()->unregisterWidget(keep);
}

// ---- helpers ----

GUIRect GUIWidget::screenRectIn(GUIRect area) const {
  // Only the area's position is used; its size plays no part.
  const GUIPoint corner = toParent({0, 0}, true);
  return {corner.x + area.x, corner.y + area.y, bounds_.width, bounds_.height};
}

GUIRect GUIWidget::clientAreaOf(GUIRect screenRect) const {
  return {screenRect.x + client_.x, screenRect.y + client_.y, client_.width, client_.height};
}

bool GUIWidget::isVisibleNowOrPending() const {
  // A widget about to be shown already counts, and one about to be hidden still counts until the
  // change is committed.
  return ((current_ | pending_) & WidgetState::kVisible) != 0;
}

DVector& GUIWidget::layerList(int32_t layer) const {
  checkLayer(layer);
  return *layers_->rawAt(layer);
}

void GUIWidget::checkLayer(int32_t layer) const {
  if (layer < 0 || layer >= kLayerCount) {
    zan::lang::throwException(zan::lang::kArrayIndexOutOfBoundsException);
  }
}

// Must agree with toParent: content children are anchored in the client size because the client
// origin is added afterwards, the others in the parent's whole size.
GUIPoint GUIWidget::parentAreaSize() const {
  if (!parent_) return {ScreenCanvas::screenWidth, ScreenCanvas::screenHeight};
  if (layer_ == kContentLayer) return parent_->client_.size();
  return parent_->bounds_.size();
}

}  // namespace gamelib
