/*
 * Follows an application object through construction, notification, property lookup and
 * destruction. Construction stores it in a static counted pointer, while property lookup goes
 * through a host application that is set separately. Both are shared by the whole program, so they
 * are cleared after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumakit/support/FrameworkTestSupport.h"
#include "win/microedition/midlet/DMIDlet.h"

using namespace zan::lang;
using zan::microedition::midlet::DMIDlet;
using zan::microedition::midlet::DMIDletPtr;

using namespace test_support;

namespace {

class MIDletTest : public ::testing::Test {
 protected:
  void TearDown() override {
    DMIDlet::setHostApplication(nullptr);
    DMIDlet::current = nullptr;
  }
};

}  // namespace

TEST_F(MIDletTest, ConstructionMakesTheApplicationCurrent) {
  DMIDletPtr app = new IdleApp;
  EXPECT_EQ(DMIDlet::current.rawGet(), app.rawGet());
  // One reference is held by app and one by the static pointer.
  EXPECT_EQ(app->referenceCount(), 2);
  EXPECT_TRUE(app->isAlive());
  DMIDlet::current = nullptr;
  EXPECT_EQ(app->referenceCount(), 1);
}

TEST_F(MIDletTest, NotifyDestroyedOnlyClearsTheAliveFlag) {
  DMIDletPtr app = new IdleApp;
  app->notifyDestroyed();
  EXPECT_FALSE(app->isAlive());
  app->notifyDestroyed();
  EXPECT_FALSE(app->isAlive());
  EXPECT_EQ(DMIDlet::current.rawGet(), app.rawGet());
}

TEST_F(MIDletTest, DefaultPropertiesAreNull) {
  DMIDletPtr app = new IdleApp;
  EXPECT_TRUE(app->getAppProperty(new DString(u"app.name")).isNull());
}

TEST_F(MIDletTest, CurrentAppPropertyAsksTheHostsApplication) {
  // No host is set yet, so the lookup raises; it must run before setHostApplication below.
  EXPECT_EQ(codeOf([] { DMIDlet::getCurrentAppProperty(new DString(u"app.name")); }),
            kNullPointerException);
  DMIDletPtr app = new NamedApp;
  DMIDlet::setHostApplication(app);
  DStringPtr name = DMIDlet::getCurrentAppProperty(new DString(u"app.name"));
  ASSERT_FALSE(name.isNull());
  EXPECT_EQ(std::u16string(name->view()), u"SunnyBeads");
  EXPECT_TRUE(DMIDlet::getCurrentAppProperty(new DString(u"other")).isNull());
}

TEST_F(MIDletTest, AnApplicationFreedWhileCurrentDoesNotFreeItselfTwice) {
  auto* app = new IdleApp;  // current holds the only reference
  EXPECT_EQ(app->referenceCount(), 1);
  // Deleted by hand while current still points at it. Destruction has to empty current without
  // releasing that last reference, or the count would reach 0 and delete the object again.
  delete app;
  EXPECT_TRUE(DMIDlet::current.isNull());
}
