#include "sunnybeads/support/PlayStores.h"

#include "GameSaveStore.h"
#include "win/lang/DString.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace sunnybeads::test {

namespace {

using zan::lang::DString;
using zan::lang::DStringPtr;
using zan::microedition::midlet::DMIDlet;

class NamedApplication : public DMIDlet {
 public:
  void destroyApp(bool) override {}
  void pauseApp() override {}
  void startApp() override {}
  void tick() override {}
  DStringPtr getAppProperty(DStringPtr key) override {
    return key->view() == u"app.name" ? new DString(u"SunnyBeads") : nullptr;
  }
};

}  // namespace

void PlayStoresFixture::SetUp() {
  WinceFixture::SetUp();
  DMIDlet::setHostApplication(new NamedApplication);
}

void PlayStoresFixture::TearDown() {
  DMIDlet::setHostApplication(nullptr);
  WinceFixture::TearDown();
}

bool PlayStoresFixture::savedGameStored() {
  return GameSaveStore::holdsRecord(new DString(u"gsv"));
}

bool PlayStoresFixture::settingsStored() {
  return GameSaveStore::holdsRecord(new DString(u"cfg"));
}

}  // namespace sunnybeads::test
