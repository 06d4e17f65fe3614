/*
 * Holds one maker for the whole process; a later install replaces the earlier one, and each create
 * calls it again.
 */
#include "win/host/ApplicationFactory.h"

namespace zan::host {

namespace {

ApplicationFactory::Maker installedMaker = nullptr;

}  // namespace

void ApplicationFactory::install(Maker maker) {
  installedMaker = maker;
}

zan::microedition::midlet::DMIDletPtr ApplicationFactory::create() {
  return installedMaker != nullptr ? installedMaker() : nullptr;
}

}  // namespace zan::host
