// GUI actions: firing a chain queues one independent clone per action, stamped with the event,
// the widget and a copy of the data; binding and removing chains; performing runs callbacks for
// the game's own ids too.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GUIAction.h"
#include "GUIActionType.h"
#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIWidget.h"
#include "support/GUITestSupport.h"

namespace gui_action_test {
namespace {

using gamelib::GUIAction;
using gamelib::GUIActionPtr;
using gamelib::GUIEngine;
using gamelib::GUIEventCode;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using namespace gui_test;

// Binds actions to widgets, fires them through handleEvent and checks what lands in the engine's
// queue. Firing only queues clones, so a test can follow two paths: polling the queue takes the
// clones away unperformed and lets their fields be examined, while step performs them and leaves
// entries in the shared trace. A trace entry reads as widget id, colon, event code. The queue
// belongs to the single engine instance, so a clone has to be fired before it can be polled.
class GUIActionTest : public GUITest {};

// The three types 101 to 103 differ only so that a clone's place in the queue can be checked
// against its place in the chain.
TEST_F(GUIActionTest, ChainFiresOneIndependentCloneEachInOrder) {
  GUIWidgetPtr w = new GUIWidget(1);
  w->bindAction(GUIEventCode::kPointerHeld, 101, 0, nullptr, nullptr);
  w->chainAction(GUIEventCode::kPointerHeld, 102, 0, nullptr, nullptr);
  w->chainAction(GUIEventCode::kPointerHeld, 103, 0, nullptr, nullptr);
  int32_t data[2] = {7, 9};
  w->handleEvent(GUIEventCode::kPointerHeld, false, reinterpret_cast<uint8_t*>(data), 8);
  // Overwriting the source after firing tells a copy from a kept pointer: the clones must still
  // read 7.
  data[0] = 99;
  GUIEngine& engine = *GUIEngine::getInstance();
  std::vector<GUIActionPtr> clones;
  while (GUIActionPtr clone = engine.pollAction()) clones.push_back(clone);
  ASSERT_EQ(clones.size(), 3u);
  for (size_t i = 0; i < clones.size(); ++i) {
    EXPECT_EQ(clones[i]->getType(), 101 + static_cast<int32_t>(i));
    EXPECT_EQ(clones[i]->getFiredEventCode(), GUIEventCode::kPointerHeld);
    EXPECT_EQ(clones[i]->getTarget(), w);
    // The bound actions are linked to each other, but a clone must not carry that link along.
    EXPECT_EQ(clones[i]->getNext(), nullptr);
    int32_t x = 0;
    ASSERT_TRUE(clones[i]->readPayloadInt(0, x));
    EXPECT_EQ(x, 7);
  }
  EXPECT_NE(clones[0]->getPayload(), clones[1]->getPayload());
  // The bound action is unchanged.
  EXPECT_EQ(w->getAction(GUIEventCode::kPointerHeld)->getFiredEventCode(), 0);
}

TEST_F(GUIActionTest, DataOfLengthZeroIsNotKept) {
  GUIWidgetPtr w = new GUIWidget(1);
  w->bindAction(GUIEventCode::kKeyTyped, 0, 0, nullptr, nullptr);
  const uint8_t byte = 1;
  // The pointer is valid and only the length is 0, so the length alone decides that the payload
  // stays null.
  w->handleEvent(GUIEventCode::kKeyTyped, false, &byte, 0);
  GUIActionPtr clone = GUIEngine::getInstance()->pollAction();
  EXPECT_EQ(clone->getPayload(), nullptr);
  EXPECT_EQ(clone->getPayloadLength(), 0);
}

TEST_F(GUIActionTest, OwnTargetIsKept) {
  GUIWidgetPtr firing = new GUIWidget(1);
  GUIWidgetPtr other = new GUIWidget(2);
  // Unlike the first test, where the clone's missing target was filled with the firing widget, a
  // target set at binding survives the firing.
  firing->bindTargetAction(other, GUIEventCode::kScrolled, 0, 0, nullptr, nullptr);
  firing->handleEvent(GUIEventCode::kScrolled, false, nullptr, 0);
  EXPECT_EQ(GUIEngine::getInstance()->pollAction()->getTarget(), other);
}

TEST_F(GUIActionTest, SetActionNullRemovesTheChain) {
  GUIWidgetPtr w = new GUIWidget(1);
  EXPECT_EQ(w->getAction(GUIEventCode::kFire), nullptr);
  w->addAction(GUIEventCode::kFire, new GUIAction(0, 0, nullptr, nullptr));
  w->setAction(GUIEventCode::kFire, nullptr);
  EXPECT_EQ(w->getAction(GUIEventCode::kFire), nullptr);
}

TEST_F(GUIActionTest, GameIdsStillRunTheirCallback) {
  GUIWidgetPtr w = new GUIWidget(1);
  // An id from the game's range still reaches the callback when the queue is performed, here
  // recorded as widget 1 with event code 12.
  w->bindAction(GUIEventCode::kScrolled, gamelib::GUIActionType::kFirstGameId + 5, 0, nullptr,
                recordAction);
  w->handleEvent(GUIEventCode::kScrolled, false, nullptr, 0);
  step();
  EXPECT_EQ(trace(), (std::vector<std::string>{"1:12"}));
}

TEST_F(GUIActionTest, FocusOnlyEventsNeedTheFocusOthersDoNot) {
  GUIWidgetPtr parent = new GUIWidget(1);
  GUIWidgetPtr child = parent->addChild(new GUIWidget(2));
  recordEvents(child, {GUIEventCode::kFire, GUIEventCode::kPointerPressed});
  // The child is bound to this event but has no focus, so nothing is queued and the answer is
  // false.
  EXPECT_FALSE(parent->handleEvent(GUIEventCode::kFire, true, nullptr, 0));
  // The parent has no binding of its own; with true as second argument the event reaches the
  // child, whose action gives the true result.
  EXPECT_TRUE(parent->handleEvent(GUIEventCode::kPointerPressed, true, nullptr, 0));
  step();
  EXPECT_EQ(trace(), (std::vector<std::string>{"2:4"}));
}

}  // namespace
}  // namespace gui_action_test
