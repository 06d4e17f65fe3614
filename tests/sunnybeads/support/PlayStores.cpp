/*
 * Sets a named host application around each test and asks GameSaveStore whether the game's two
 * records exist. The base fixture is set up first and torn down last, so the application is
 * present only while the base fixture's surroundings stand.
 */
#include "sunnybeads/support/PlayStores.h"

#include "GameSaveStore.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/lang/DString.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace sunnybeads::test {

using zan::lang::DString;
using zan::microedition::midlet::DMIDlet;

void PlayStoresFixture::SetUp() {
  WinceFixture::SetUp();
  DMIDlet::setHostApplication(new test_support::NamedApp);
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
