// Widget trees built in code and painted onto a small screen: the rectangle operations, anchors,
// client rectangles and bounds, coordinate conversion, and nested widgets of every layer with
// client origins and scroll offsets, where painting, hit-testing and toScreen must agree.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIWidget.h"
#include "SkinPart.h"
#include "WidgetAnchor.h"
#include "WidgetState.h"
#include "support/GUITestSupport.h"
#include "win/lang/DExceptionBase.h"

namespace gui_geometry_test {
namespace {

using gamelib::GUIEngine;
using gamelib::GUIEventCode;
using gamelib::GUIPoint;
using gamelib::GUIRect;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::SkinPart;
using gamelib::WidgetAnchor;
using namespace gui_test;

class GUIGeometryTest : public GUITest {};

TEST(GUIRectTest, Operations) {
  const GUIRect a{0, 0, 10, 10};
  EXPECT_EQ(gamelib::intersectRect(a, {5, 5, 10, 10}), (GUIRect{5, 5, 5, 5}));
  EXPECT_EQ(gamelib::intersectRect(a, {20, 3, 5, 5}), (GUIRect{20, 3, 0, 0}));
  EXPECT_EQ(gamelib::unionRect(a, {20, 20, 0, 5}), a);
  EXPECT_EQ(gamelib::unionRect(a, {-5, 2, 5, 20}), (GUIRect{-5, 0, 15, 22}));
  EXPECT_TRUE(gamelib::rectContainsPoint(a, {10, 10}));
  EXPECT_FALSE(gamelib::rectContainsPoint(a, {11, 10}));
  EXPECT_TRUE(gamelib::rectContainsRect(a, a));
  EXPECT_FALSE(gamelib::rectContainsRect(a, {1, 1, 10, 1}));
  EXPECT_TRUE(gamelib::rectsIntersect(a, {10, 10, 5, 5}));
  EXPECT_FALSE(gamelib::rectsIntersect(a, {11, 0, 5, 5}));
}

TEST(GUIRectTest, AnchorsTable) {
  struct Case {
    int32_t anchor;
    GUIPoint applied;
  } cases[] = {
      {WidgetAnchor::kTopLeft, {1, 2}},       {WidgetAnchor::kRight, {21, 2}},
      {WidgetAnchor::kTopCenter, {11, 2}},    {WidgetAnchor::kBottomLeft, {1, 12}},
      {WidgetAnchor::kBottomRight, {21, 12}}, {WidgetAnchor::kRightVCenter, {21, 7}},
      {WidgetAnchor::kCenter, {11, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    EXPECT_EQ(gamelib::applyAnchor({1, 2}, {20, 10}, c.anchor), c.applied);
    EXPECT_EQ(gamelib::removeAnchor(c.applied, {20, 10}, c.anchor), (GUIPoint{1, 2}));
  }
}

TEST_F(GUIGeometryTest, ClientRectangleAndBounds) {
  GUIWidgetPtr w = new GUIWidget(1);
  w->setBounds(0, 0, 100, 50);
  w->setClientRect(10, 5, 95, 80, false);
  EXPECT_EQ(w->getClientRect(), (GUIRect{10, 5, 90, 45}));
  w->setClientRect(10, 5, 70, 30, false);
  // Margins 20 right and 15 bottom are kept by a new size.
  w->setSize(200, 100);
  EXPECT_EQ(w->getClientRect(), (GUIRect{10, 5, 170, 80}));
  // Growing keeps the margins around the new client size.
  w->setClientRect(10, 5, 40, 20, true);
  EXPECT_EQ(w->bounds(), (GUIRect{0, 0, 70, 40}));
}

// Records the client width at the moment "bounds changed" arrives.
int32_t clientWidthSeen = -1;
void seeClientWidth(gamelib::GUIActionPtr action) {
  clientWidthSeen = action->getTarget()->getClientRect().width;
}

TEST_F(GUIGeometryTest, BoundsChangedComesOnceClientRectFitsAndNotForSameBounds) {
  GUIWidgetPtr w = new GUIWidget(1);
  w->setBounds(0, 0, 100, 50);
  w->setClientRect(10, 5, 80, 40, false);
  w->bindAction(GUIEventCode::kBoundsChanged, 0, 0, nullptr, seeClientWidth);
  w->setBounds(0, 0, 100, 50);
  EXPECT_EQ(GUIEngine::getInstance()->queuedActionCount(), 0);
  w->setSize(60, 50);
  step();
  EXPECT_EQ(clientWidthSeen, 40);
}

TEST_F(GUIGeometryTest, ToParentWithClientOriginAndScrollPerLayer) {
  GUIWidgetPtr parent = new GUIWidget(1);
  parent->setBounds(0, 0, 100, 100);
  parent->setClientRect(5, 6, 80, 80, false);
  parent->setScrollOffset(0, 20);
  GUIWidgetPtr content = parent->addChild(new GUIWidget(2));
  GUIWidgetPtr decoration = new GUIWidget(3);
  decoration->setLayer(GUIWidget::kDecorationLayer);
  parent->addChild(decoration);
  EXPECT_EQ(content->toParent({0, 0}, true), (GUIPoint{5, -14}));
  EXPECT_EQ(content->toParent({0, 0}, false), (GUIPoint{5, 6}));
  EXPECT_EQ(decoration->toParent({0, 0}, true), (GUIPoint{0, 0}));
}

TEST_F(GUIGeometryTest, CentredChild) {
  GUIWidgetPtr parent = new GUIWidget(1);
  parent->setBounds(0, 0, 100, 60);
  parent->setClientRect(0, 0, 100, 60, false);
  GUIWidgetPtr child = parent->addChild(new GUIWidget(2));
  child->setBounds(0, 0, 20, 10);
  child->setAnchors(WidgetAnchor::kCenter, WidgetAnchor::kCenter);
  EXPECT_EQ(child->toScreen({0, 0}), (GUIPoint{40, 25}));
}

// A full-screen screen whose client area starts at (10, 20) and is scrolled down by 5, holding
// a content child A (client origin (3, 2)) with its own content child AA, a decoration child B
// and an overlay child C.
struct Tree {
  GUIWidgetPtr screen, a, aa, b, c;
};

Tree buildTree() {
  Tree t;
  t.screen = new GUIWidget(1);
  t.screen->setFullScreen();
  t.screen->setClientRect(10, 20, 100, 130, false);
  t.a = GUITest::boxWidget(2, {4, 6, 30, 20}, kRed);
  t.a->setClientRect(3, 2, 27, 18, false);
  t.aa = GUITest::boxWidget(3, {1, 1, 10, 10}, kGreen);
  t.b = GUITest::boxWidget(4, {0, 0, 8, 8}, kBlue);
  t.b->setLayer(GUIWidget::kDecorationLayer);
  t.c = GUITest::boxWidget(5, {0, 0, 6, 6}, kBlack);
  t.c->setLayer(GUIWidget::kOverlayLayer);
  t.c->setAnchors(WidgetAnchor::kBottomRight, WidgetAnchor::kBottomRight);
  t.screen->addChild(t.a);
  t.a->addChild(t.aa);
  t.screen->addChild(t.b);
  t.screen->addChild(t.c);
  t.screen->setScrollOffset(0, 5);
  t.screen->scrollTo(0, 5);
  return t;
}

TEST_F(GUIGeometryTest, PaintingAndToScreenAgreeInEveryLayer) {
  Tree t = buildTree();
  GUIEngine::getInstance()->pushScreen(t.screen);
  t.screen->setScrollOffset(0, 5);
  GUIEngine::getInstance()->paint();
  // A: (4, 6) + client origin (10, 20) - scroll (0, 5).
  EXPECT_EQ(t.a->toScreen({0, 0}), (GUIPoint{14, 21}));
  EXPECT_EQ(boxOf(kRed565), (GUIRect{14, 21, 30, 20}));
  // AA: A's corner + (1, 1) + A's client origin (3, 2).
  EXPECT_EQ(t.aa->toScreen({0, 0}), (GUIPoint{18, 24}));
  EXPECT_EQ(boxOf(kGreen565), (GUIRect{18, 24, 10, 10}));
  EXPECT_EQ(countPixels(kGreen565), 100);
  // B: the screen's own corner, outside its client area, not scrolled.
  EXPECT_EQ(boxOf(kBlue565), (GUIRect{0, 0, 8, 8}));
  // C: bottom-right of the screen rectangle, painted by the overlay pass.
  EXPECT_EQ(t.c->toScreen({0, 0}), (GUIPoint{114, 154}));
  EXPECT_EQ(boxOf(kBlack565), (GUIRect{114, 154, 6, 6}));
}

TEST_F(GUIGeometryTest, ContentIsClippedToEachClientAreaDecorationIsNot) {
  GUIWidgetPtr screen = new GUIWidget(1);
  screen->setFullScreen();
  GUIWidgetPtr frame = boxWidget(2, {20, 20, 40, 40}, kRed);
  frame->setClientRect(5, 5, 30, 30, false);
  // Sticks out of the frame's client area on the left and the top.
  GUIWidgetPtr inner = boxWidget(3, {-10, -10, 20, 20}, kGreen);
  // A decoration child reaching out of the frame on the right.
  GUIWidgetPtr tab = boxWidget(4, {35, 0, 20, 10}, kBlue);
  tab->setLayer(GUIWidget::kDecorationLayer);
  screen->addChild(frame);
  frame->addChild(inner);
  frame->addChild(tab);
  GUIEngine::getInstance()->pushScreen(screen);
  GUIEngine::getInstance()->paint();
  EXPECT_EQ(boxOf(kGreen565), (GUIRect{25, 25, 10, 10}));
  EXPECT_EQ(boxOf(kBlue565), (GUIRect{55, 20, 20, 10}));
}

TEST_F(GUIGeometryTest, HitTestingAgreesWithPaintingAndPayloads) {
  Tree t = buildTree();
  recordEvents(t.aa, {GUIEventCode::kPointerPressed});
  recordEvents(t.a, {GUIEventCode::kPointerPressed});
  GUIEngine::getInstance()->pushScreen(t.screen);
  t.screen->setScrollOffset(0, 5);
  // Inside AA as painted: (18, 24) + (5, 6).
  pressAt(23, 30);
  step();
  EXPECT_EQ(GUIEngine::getInstance()->getPointerWidget(), t.aa);
  EXPECT_EQ(trace(), (std::vector<std::string>{"3:4/5,6"}));
  release();
  step();
  trace().clear();
  // Inside A's client area, right of AA.
  pressAt(40, 38);
  step();
  EXPECT_EQ(GUIEngine::getInstance()->getPointerWidget(), t.a);
  EXPECT_EQ(trace(), (std::vector<std::string>{"2:4/26,17"}));
  release();
  step();
  // On A's frame, outside its client area: the screen's content area takes it.
  pressAt(15, 30);
  step();
  EXPECT_EQ(GUIEngine::getInstance()->getPointerWidget(), t.screen);
}

TEST_F(GUIGeometryTest, FindChildOrder) {
  GUIWidgetPtr root = new GUIWidget(1);
  GUIWidgetPtr first = root->addChild(new GUIWidget(2));
  GUIWidgetPtr grandchild = first->addChild(new GUIWidget(7));
  GUIWidgetPtr second = root->addChild(new GUIWidget(7));
  EXPECT_EQ(root->findChild(7, false), second);
  EXPECT_EQ(root->findChild(7, true), grandchild);
  EXPECT_EQ(root->findChild(9, true), nullptr);
}

TEST_F(GUIGeometryTest, AddingAWidgetIntoItsOwnSubtreeIsRefused) {
  GUIWidgetPtr root = new GUIWidget(1);
  GUIWidgetPtr child = root->addChild(new GUIWidget(2));
  GUIWidgetPtr grandchild = child->addChild(new GUIWidget(3));
  EXPECT_EQ(root->addChild(root), nullptr);
  EXPECT_EQ(grandchild->addChild(root), nullptr);
  EXPECT_EQ(root->getParent(), nullptr);
  EXPECT_EQ(grandchild->childrenOf(0)->size(), 0);
  // Moving a widget to another branch is fine.
  GUIWidgetPtr other = root->addChild(new GUIWidget(4));
  EXPECT_EQ(other->addChild(grandchild), grandchild);
  EXPECT_EQ(child->childrenOf(0)->size(), 0);
}

TEST_F(GUIGeometryTest, LayerOutsideRangeRaises) {
  GUIWidgetPtr root = new GUIWidget(1);
  try {
    root->setLayer(3);
    FAIL();
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException e(raw);
    EXPECT_EQ(e->code, zan::lang::kArrayIndexOutOfBoundsException);
  }
}

int32_t skipPaint(GUIWidgetPtr, zan::microedition::lcdui::DGraphicsPtr) {
  return 1;
}

TEST_F(GUIGeometryTest, PaintOverrideSkipsCommitOffScreenStillCommits) {
  GUIWidgetPtr screen = new GUIWidget(1);
  screen->setFullScreen();
  GUIWidgetPtr overridden = screen->addChild(boxWidget(2, {0, 0, 10, 10}, kRed));
  GUIWidgetPtr offScreen = screen->addChild(boxWidget(3, {500, 500, 10, 10}, kRed));
  overridden->setPaintOverride(skipPaint);
  GUIEngine::getInstance()->pushScreen(screen);
  for (const GUIWidgetPtr& w : {overridden, offScreen}) {
    // A transition drawable makes the change wait for the commit after a paint.
    w->addColorBox(SkinPart::kBackground, kBlue, -1, 0x80000000u | 4, 0x80000000u | 4);
    EXPECT_EQ(w->setState(gamelib::WidgetState::kFocused, true), 1);
  }
  GUIEngine::getInstance()->paint();
  EXPECT_FALSE(overridden->hasState(gamelib::WidgetState::kFocused));
  EXPECT_TRUE(offScreen->hasState(gamelib::WidgetState::kFocused));
  EXPECT_EQ(countPixels(kRed565), 0);
}

int32_t paintAnyway(GUIWidgetPtr, zan::microedition::lcdui::DGraphicsPtr) {
  return 0;
}

// Each post-paint call: the widget's id and whether its pending focus was committed by then.
std::vector<std::pair<int32_t, bool>>& postPaints() {
  static std::vector<std::pair<int32_t, bool>> calls;
  return calls;
}

// Records the call and marks the widget's top-left pixel green, over what the widget painted.
void recordPostPaint(GUIWidgetPtr widget, zan::microedition::lcdui::DGraphicsPtr graphics) {
  postPaints().emplace_back(widget->getId(), widget->hasState(gamelib::WidgetState::kFocused));
  const GUIRect bounds = widget->getBounds();
  graphics->setColor(kGreen);
  graphics->fillRect(bounds.x, bounds.y, 0, 0);
}

// The post-paint callback runs after the widget has painted and committed its state, also off
// the screen, and not for a hidden widget or one whose paint override took the paint.
TEST_F(GUIGeometryTest, PostPaintFollowsThePaintAndTheCommit) {
  const struct {
    int32_t id;
    GUIRect bounds;
    bool hidden;
    GUIWidget::PaintOverride override;
    bool called;
  } cases[] = {
      {2, {0, 0, 10, 10}, false, nullptr, true},      {3, {500, 500, 10, 10}, false, nullptr, true},
      {4, {20, 0, 10, 10}, true, nullptr, false},     {5, {40, 0, 10, 10}, false, skipPaint, false},
      {6, {60, 0, 10, 10}, false, paintAnyway, true},
  };
  GUIWidgetPtr screen = new GUIWidget(1);
  screen->setFullScreen();
  std::vector<std::pair<int32_t, bool>> expected;
  for (const auto& c : cases) {
    GUIWidgetPtr widget = screen->addChild(boxWidget(c.id, c.bounds, kRed));
    widget->setPostPaint(recordPostPaint);
    widget->setPaintOverride(c.override);
    if (c.hidden) widget->setStateNow(gamelib::WidgetState::kVisible, false);
    if (c.called) expected.emplace_back(c.id, true);
  }
  GUIEngine::getInstance()->pushScreen(screen);
  for (int32_t i = 0; i < screen->childrenOf(0)->size(); ++i) {
    GUIWidgetPtr widget = zan::lang::staticCast<GUIWidget>(screen->childrenOf(0)->elementAt(i));
    // A transition drawable makes the change wait for the commit after a paint.
    widget->addColorBox(SkinPart::kBackground, kRed, -1, 0x80000000u | 4, 0x80000000u | 4);
    widget->setState(gamelib::WidgetState::kFocused, true);
  }
  postPaints().clear();
  GUIEngine::getInstance()->paint();
  EXPECT_EQ(postPaints(), expected);
  EXPECT_EQ(pixel(0, 0), kGreen565);
  EXPECT_EQ(pixel(60, 0), kGreen565);
  EXPECT_EQ(pixel(1, 1), kRed565);
  EXPECT_EQ(countPixels(kGreen565), 2);
}

}  // namespace
}  // namespace gui_geometry_test
