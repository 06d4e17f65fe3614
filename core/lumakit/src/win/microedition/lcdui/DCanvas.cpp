/*
 * Supplies empty default hooks for subclasses to override, and keeps the key map that
 * getGameAction consults. Profiles are stored by id in one table; selecting an id builds a fresh
 * key map from the default bindings and that profile's rows. Lookups read only this finished map,
 * so a change to a profile shows up after a rebuild. The off-screen surface is a raw pointer that
 * the constructor takes over and the destructor deletes.
 */
#include "win/microedition/lcdui/DCanvas.h"

#include <memory>

#include "win/lang/DInteger.h"
#include "win/microedition/lcdui/DDisplay.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DefaultKeyTable.h"
#include "win/microedition/lcdui/KeyNames.h"
#include "win/microedition/lcdui/Surfaces.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace zan::microedition::lcdui {

using namespace zan::lang;
using zan::util::DHashtable;
using zan::util::DHashtablePtr;

DCanvas::DCanvas() {
  DDisplayPtr display = DDisplay::getDisplay(midlet::DMIDlet::current);
  setSize(display->getWidth(), display->getHeight());
  selectKeyProfile(kDefaultProfile);
  // Needs the size set above. It also comes last because a constructor that raises runs no
  // destructor, so a failure after this point would leak the raw surface.
  offscreen_ = makeSurface(getWidth(), getHeight(), displaykit::kNoColourKey).release();
}

DCanvas::~DCanvas() {
  deleteOffscreen(offscreen_);
  offscreen_ = nullptr;
  keyMap_.release();
  keyProfiles_.release();
}

void DCanvas::sizeChanged(int32_t, int32_t) {}
void DCanvas::showNotify() {}
void DCanvas::pointerPressed(int32_t, int32_t) {}
void DCanvas::pointerReleased(int32_t, int32_t) {}
void DCanvas::hideNotify() {}
void DCanvas::keyPressed(int32_t) {}
void DCanvas::keyReleased(int32_t) {}
void DCanvas::keyRepeated(int32_t) {}
void DCanvas::paint(DGraphicsPtr) {}
void DCanvas::pointerDragged(int32_t, int32_t) {}

int32_t DCanvas::getGameAction(int32_t keyCode) const {
  if (!keyMap_) return kActionNone;
  DObjectPtr action = keyMap_->get(keyCode);
  // The cast relies on mapKey being the only writer of the map: it stores DInteger values alone.
  return action ? staticCast<DInteger>(action)->intValue() : kActionNone;
}

void DCanvas::setKeyProfile(int32_t id, DintArray2dPtr profile) {
  if (!keyProfiles_) keyProfiles_ = newTable();
  if (profile) {
    keyProfiles_->put(new DInteger(id), DObjectPtr(profile.rawGet()));
  } else {
    keyProfiles_->remove(new DInteger(id));
  }
  // Other ids are only stored and wait for their selection.
  if (id == currentProfile_) selectKeyProfile(id);
}

void DCanvas::selectKeyProfile(int32_t id) {
  keyMap_ = newTable();
  // The profile table does not exist until the first setKeyProfile; until then every id selects
  // the defaults alone.
  DObjectPtr stored = keyProfiles_ ? keyProfiles_->get(new DInteger(id)) : nullptr;
  DintArray2dPtr profile = staticCast<DintArray2d>(stored);
  // Defaults go in first and profile rows second, so a code claimed by both ends up with the
  // profile's action. With the rows {null, {50, 56}}, action 0 keeps its defaults, action 1
  // answers to 50 and 56 only, and actions from 2 up keep theirs.
  for (const KeyBinding& binding : DefaultKeyTable::kBindings) {
    if (profileKeepsDefaults(profile.rawGet(), binding.action)) {
      mapKey(binding.keyCode, binding.action);
    }
  }
  if (profile) {
    for (int32_t action = 0; action < profile->length(); ++action) {
      DintArray* row = profile->rawAt(action);
      if (row == nullptr) continue;
      for (int32_t i = 0; i < row->length(); ++i) mapKey(row->elementAt(i), action);
    }
  }
  // Recorded even when the id has no profile yet, so that storing one later under this id rebuilds
  // the map.
  currentProfile_ = id;
}

DStringPtr DCanvas::getKeyName(int32_t keyCode) {
  return KeyNames::nameOf(keyCode);
}

DintArrayPtr DCanvas::getDefaultKeyCodes(int32_t action, int32_t count) {
  return DefaultKeyTable::defaultKeyCodes(action, count);
}

void DCanvas::deleteOffscreen(displaykit::KeyedSurface* offscreen) {
  displaykit::DeleteKeyedSurface(offscreen);
}

// ---- helpers ----

DHashtablePtr DCanvas::newTable() {
  return new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor);
}

void DCanvas::mapKey(int32_t keyCode, int32_t action) {
  keyMap_->put(new DInteger(keyCode), new DInteger(action));
}

bool DCanvas::profileKeepsDefaults(const DintArray2d* profile, int32_t action) {
  // The length test must precede rawAt, as a profile may have fewer rows than there are actions.
  // An empty row is not null: it drops the defaults and leaves the action without keys of its own.
  return profile == nullptr || action >= profile->length() || profile->rawAt(action) == nullptr;
}

}  // namespace zan::microedition::lcdui
