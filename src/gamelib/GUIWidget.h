// The one widget class of the GUI: a rectangle in its parent with an inner client rectangle,
// three ordered child layers, a scroll offset, a state word with a skin of drawables chosen by
// state pattern, an optional text and a table of action chains per event code.
//
// Layers: 0 (content) is placed inside the parent's client rectangle, moved by the parent's
// scroll offset, clipped to the client area and painted before the parent's frame; 1
// (decoration) is placed relative to the parent's whole rectangle, neither scrolled nor clipped,
// painted after the frame; 2 (overlay) is placed like 1 but painted only by paintOverlay.
//
// A parent holds its children and each child its parent, so a tree is a cycle of counted
// pointers that only dispose breaks; the engine's live list holds every widget until then.
#pragma once

#include <cstdint>

#include "GUIAction.h"
#include "GUIAnimation.h"
#include "GUIRect.h"
#include "GUIText.h"
#include "GUIWidget.ptr"
#include "ImageManager.h"
#include "common/util/DHashtable.h"
#include "common/util/DVector.h"
#include "common/util/DVectorArray.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

namespace gamelib {

class GUIWidget : public zan::lang::DObject {
 public:
  using DGraphicsPtr = zan::microedition::lcdui::DGraphicsPtr;
  // A non-zero result replaces the widget's whole paint.
  using PaintOverride = int32_t (*)(GUIWidgetPtr widget, DGraphicsPtr graphics);
  using PostPaint = void (*)(GUIWidgetPtr widget, DGraphicsPtr graphics);
  // A non-zero result ends the update step.
  using UpdateA = int32_t (*)(GUIWidgetPtr widget);
  using UpdateB = void (*)(GUIWidgetPtr widget);

  static constexpr int32_t kAnonymous = -1;
  static constexpr int32_t kNoTabIndex = -1;
  static constexpr int32_t kLayerCount = 3;
  static constexpr int32_t kContentLayer = 0;
  static constexpr int32_t kDecorationLayer = 1;
  static constexpr int32_t kOverlayLayer = 2;
  static constexpr int64_t kDefaultKeyRepeatMs = 200;

  // Registers the widget with the engine.
  explicit GUIWidget(int32_t id);
  ~GUIWidget() override;
  const char* getClassName() const override { return "GUIWidget"; }

  // ---- virtual operations, in slot order ----
  // Captures the pointer when visible, the pointer is down and the area holds it.
  virtual void hitTest(GUIRect visibleClientArea);
  virtual void paintClientBackground(DGraphicsPtr graphics, GUIRect rect);
  virtual void paintBackground(DGraphicsPtr graphics, GUIRect rect);
  virtual void paintFrame(DGraphicsPtr graphics, GUIRect rect);
  virtual void paintText(DGraphicsPtr graphics, GUIRect rect);
  virtual void fitToSkin();
  virtual void processChildren(int32_t layer, GUIRect clip, GUIRect area);
  virtual void onUpdate();
  // The frame pass: clip is the part of the screen that may be touched, area's position the
  // screen position that the widget's position counts from.
  virtual void process(GUIRect clip, GUIRect area);
  virtual void paint(DGraphicsPtr graphics, GUIRect area);
  virtual void paintOverlay(DGraphicsPtr graphics, GUIRect area);
  // The key pass; answers whether an action fired.
  virtual bool processKeys();
  // Breaks the widget's links and unregisters it; children are not disposed.
  virtual void dispose();
  // Answers whether an action fired here or, with broadcast, in a child.
  virtual bool handleEvent(int32_t code, bool broadcast, const uint8_t* data, int32_t length);

  // ---- text ----
  void setTextKey(zan::lang::DStringPtr key);
  void setText(zan::lang::DStringPtr text);
  void setTextObject(GUITextPtr text) { text_ = std::move(text); }
  GUITextPtr getText() const { return text_; }

  // ---- tree ----
  // A null child becomes a new anonymous widget. Adding the widget itself or one of its
  // ancestors is refused and answers null.
  GUIWidgetPtr addChild(GUIWidgetPtr child);
  void removeChild(GUIWidgetPtr child);
  // A layer outside 0-2 raises ArrayIndexOutOfBoundsException.
  void moveChildToLayer(GUIWidgetPtr child, int32_t layer);
  void setLayer(int32_t layer);
  int32_t getLayer() const { return layer_; }
  void bringChildToFront(GUIWidgetPtr child);
  void bringToFront();
  GUIWidgetPtr findChild(int32_t id, bool recursive) const;
  GUIWidgetPtr getParent() const { return parent_; }
  // The children of a layer, first to last.
  zan::util::DVectorPtr childrenOf(int32_t layer) const;
  // Whether the other widget is this one or one of its ancestors.
  bool isSelfOrAncestor(const GUIWidgetPtr& other) const;
  int32_t getId() const { return id_; }

  // ---- geometry ----
  // Keeps the four client margins; sends "bounds changed" once bounds and client rectangle are
  // both in place. Nothing when the bounds stay.
  void setBounds(int32_t x, int32_t y, int32_t width, int32_t height);
  void setPosition(int32_t x, int32_t y);
  void setSize(int32_t width, int32_t height);
  void setFullScreen();
  // Without grow the rectangle is cut to the bounds; with grow the bounds follow it, keeping
  // the right and bottom margins.
  void setClientRect(int32_t x, int32_t y, int32_t width, int32_t height, bool grow);
  // Fits the widget to its skin first.
  GUIRect getBounds();
  GUIRect bounds() const { return bounds_; }
  GUIRect getClientRect() const { return client_; }
  // Where the text is drawn inside a client area: the client background's text tag when it
  // has one, else the whole area.
  GUIRect textAreaIn(GUIRect clientArea) const;
  void setAnchors(int32_t anchorInParent, int32_t ownAnchor);
  int32_t getAnchorInParent() const { return anchorInParent_; }
  int32_t getOwnAnchor() const { return ownAnchor_; }
  void setFitToSkin(bool fit) { fitToSkin_ = fit ? 1 : 0; }

  // A point relative to this widget's top-left corner in the parent's coordinates (screen
  // coordinates without a parent).
  GUIPoint toParent(GUIPoint point, bool withScroll) const;
  GUIPoint toScreen(GUIPoint point) const;
  GUIRect toParentRect(GUIRect rect, bool withScroll) const;
  GUIRect toScreenRect(GUIRect rect) const;
  GUIPoint toClient(GUIPoint point, bool withScroll) const;
  GUIPoint fromClient(GUIPoint point, bool withScroll) const;

  // ---- painting ----
  void paintChildren(DGraphicsPtr graphics, int32_t layer, GUIRect rect);
  void setPaintOverride(PaintOverride callback) { paintOverride_ = callback; }
  void setPostPaint(PostPaint callback) { postPaint_ = callback; }
  void setUpdateCallbacks(UpdateA first, UpdateB second);
  void setTextTagId(int32_t id) { textTagId_ = id; }

  // ---- states and skins ----
  // Answers the number of parts that got a transition drawable (the change then waits for the
  // commit after a paint); 0 when applied at once or refused.
  int32_t setState(uint32_t bits, bool on);
  void setStateNow(uint32_t bits, bool on);
  void setFocus(bool on);
  bool hasState(uint32_t mask) const { return (current_ & mask) == mask; }
  bool hasPendingState(uint32_t mask) const { return (pending_ & mask) == mask; }
  bool stateChanged(uint32_t mask) const;
  bool stateChangedTo(uint32_t mask, bool on) const;
  bool isFocusable() const;
  uint32_t getState() const { return current_; }
  uint32_t getPendingState() const { return pending_; }
  uint32_t getPreviousState() const { return previous_; }
  void applyState();
  void commitState();
  int32_t selectAnimations(bool transition);
  void setAnimation(int32_t part, GUIAnimationPtr animation, uint32_t value, uint32_t mask);
  GUIAnimationPtr addImageAnimation(int32_t part, ImageManagerPtr imageSet, int32_t index,
                                    bool loop, uint32_t value, uint32_t mask);
  GUIAnimationPtr addImage(int32_t part, zan::microedition::lcdui::DImagePtr image, uint32_t value,
                           uint32_t mask);
  GUIAnimationPtr addColorBox(int32_t part, int32_t fillColor, int32_t borderColor, uint32_t value,
                              uint32_t mask);
  GUIAnimationPtr getPartAnimation(int32_t part) const;
  // The part's bindings in the order they were added, or null.
  zan::util::DVectorPtr getPartBindings(int32_t part) const;

  // ---- actions ----
  void setAction(int32_t code, GUIActionPtr action);
  GUIActionPtr getAction(int32_t code) const;
  void addAction(int32_t code, GUIActionPtr action);
  GUIActionPtr bindAction(int32_t code, int32_t type, int32_t parameter,
                          zan::lang::DObjectPtr object, GUIAction::Callback callback);
  GUIActionPtr chainAction(int32_t code, int32_t type, int32_t parameter,
                           zan::lang::DObjectPtr object, GUIAction::Callback callback);
  GUIActionPtr bindTargetAction(GUIWidgetPtr target, int32_t code, int32_t type, int32_t parameter,
                                zan::lang::DObjectPtr object, GUIAction::Callback callback);
  GUIActionPtr chainTargetAction(GUIWidgetPtr target, int32_t code, int32_t type, int32_t parameter,
                                 zan::lang::DObjectPtr object, GUIAction::Callback callback);

  // ---- keys, focus and scrolling ----
  bool processChildKeys();
  void focusFirst();
  void focusLast();
  void focusNext();
  void focusPrevious();
  void focusOutermost();
  void setFocusedChild(GUIWidgetPtr child);
  GUIWidgetPtr getFocusedChild() const { return focusedChild_; }
  void scrollTo(int32_t x, int32_t y);
  void scrollUp(int32_t step);
  void scrollDown(int32_t step);
  void scrollLeft(int32_t step);
  void scrollRight(int32_t step);
  void scrollToTop();
  void scrollToBottom();
  void scrollToLeft();
  void scrollToRight();
  int32_t clampScrollX(int32_t value);
  int32_t clampScrollY(int32_t value);
  void animateScroll();
  void computeContentRect();
  GUIRect getContentRect();
  GUIPoint getScrollOffset() const { return {scrollX_, scrollY_}; }
  GUIPoint getScrollTarget() const { return {scrollTargetX_, scrollTargetY_}; }
  // Sets the offset alone, unclamped; the target stays.
  void setScrollOffset(int32_t x, int32_t y);
  void setScrollAllowed(bool horizontal, bool vertical);
  void setPadding(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void setTabIndex(int32_t index) { tabIndex_ = index; }
  int32_t getTabIndex() const { return tabIndex_; }
  void setAlwaysFocusable(bool on) { alwaysFocusable_ = on ? 1 : 0; }
  void setOwnKeysFirst(bool on) { ownKeysFirst_ = on ? 1 : 0; }
  void setKeyRepeatInterval(int64_t ms) { keyRepeatInterval_ = ms; }

 protected:
  // The screen position of the top-left corner, and the client area there.
  GUIRect screenRectIn(GUIRect area) const;
  GUIRect clientAreaOf(GUIRect screenRect) const;
  bool isVisibleNowOrPending() const;
  // The two update callbacks on their own, for subclasses that update between them: A answers
  // whether it ended the update step.
  bool runUpdateA();
  void runUpdateB();

 private:
  GUIWidgetPtr self() { return GUIWidgetPtr(this); }
  zan::util::DVector& layerList(int32_t layer) const;
  void checkLayer(int32_t layer) const;
  // The size of the area that the position is anchored in.
  GUIPoint parentAreaSize() const;
  zan::util::DHashtablePtr& tableFor(bool transition);
  // One event per differing state bit, in bit order.
  void sendStateEvents(uint32_t before, uint32_t after);
  void moveFocusOnApply(uint32_t before, uint32_t after);
  GUIWidgetPtr bestFocusCandidate(int32_t lowest, int32_t highest, bool smallest,
                                  int32_t stopAt) const;
  bool sendKeyEvent(int32_t code, const uint8_t* data, int32_t length, int64_t now);
  // Whether some ancestor is not shown, so that neither it nor anything below it is painted.
  bool hasHiddenAncestor() const;
  // Keys go only to a focused widget that is visible now.
  bool takesKeys() const;
  // A clock reading behind the last key's stamp counts as elapsed, so repeat never stalls.
  bool keyRepeatElapsed(int64_t now) const;

  int32_t id_;
  GUIWidgetPtr parent_;
  zan::util::DHashtablePtr eventTable_;
  zan::util::DVectorArrayPtr layers_;
  GUIWidgetPtr focusedChild_;
  int32_t scrollX_ = 0;
  int32_t scrollY_ = 0;
  int32_t scrollTargetX_ = 0;
  int32_t scrollTargetY_ = 0;
  GUIRect content_;
  uint8_t scrollHorizontal_ = 1;
  uint8_t scrollVertical_ = 1;
  GUIRect bounds_;
  GUIRect client_;
  int32_t anchorInParent_ = 0;
  int32_t ownAnchor_ = 0;
  int32_t layer_ = kContentLayer;
  uint8_t fitToSkin_ = 0;
  uint32_t previous_;
  uint32_t current_;
  uint32_t pending_;
  int32_t tabIndex_ = kNoTabIndex;
  zan::util::DHashtablePtr skinParts_;
  zan::util::DHashtablePtr transitionTable_;
  zan::util::DHashtablePtr steadyTable_;
  GUITextPtr text_;
  int32_t textTagId_ = 0;
  int64_t keyRepeatInterval_ = kDefaultKeyRepeatMs;
  int64_t lastKeyTime_ = 0;
  uint8_t ownKeysFirst_ = 0;
  uint8_t alwaysFocusable_ = 0;
  int32_t paddingLeft_ = 0;
  int32_t paddingTop_ = 0;
  int32_t paddingRight_ = 0;
  int32_t paddingBottom_ = 0;
  PaintOverride paintOverride_ = nullptr;
  PostPaint postPaint_ = nullptr;
  UpdateA updateA_ = nullptr;
  UpdateB updateB_ = nullptr;
};

}  // namespace gamelib
