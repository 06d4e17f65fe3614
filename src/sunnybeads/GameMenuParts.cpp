/*
 * Supplies the helpers that the menu builders call to give buttons their text, input handling and
 * sounds, to look up fonts and pictures, and to stack entries in a column. The sound helpers write
 * into the action they receive and return that same action, so they can wrap a chain or bind call
 * directly. A font index outside the registry gives null, and so does an ordinary exception while
 * a picture loads, so callers must be ready for null.
 */
#include "GameMenuParts.h"

#include <utility>

#include "GUIActionType.h"
#include "GUIEventCode.h"
#include "GameLib.h"
#include "ImageFont.h"
#include "ImageFontArray.h"
#include "WidgetState.h"
#include "win/lang/DExceptionBase.h"
#include "win/microedition/lcdui/DImage.h"

namespace sunnybeads::menu {

using gamelib::GUIActionPtr;
using gamelib::GUIActionType;
using gamelib::GUIEventCode;
using gamelib::GUIWidgetPtr;

GUIActionPtr withSound(GUIActionPtr action, int32_t soundId) {
  action->soundId = soundId;
  action->soundArgument = 0;
  action->soundLoop = 0;
  return action;
}

GUIActionPtr withMoveSound(GUIActionPtr action) {
  return withSound(std::move(action), kMenuMoveSound);
}

GUIActionPtr withSelectSound(GUIActionPtr action) {
  return withSound(std::move(action), kMenuSelectSound);
}

void makeMenuEntry(const GUIWidgetPtr& entry, zan::lang::DStringPtr textKey, int32_t tabIndex) {
  if (textKey) entry->setTextKey(std::move(textKey));
  // A widget without text is left as it is; a caller that sets the text later must set the anchor
  // itself.
  if (entry->getText()) entry->getText()->anchor = Anchor::kCentre;
  entry->setTabIndex(tabIndex);
  withSelectSound(entry->chainAction(GUIEventCode::kPointerPressed, GUIActionType::kSetState,
                                     kFocusAndPulse, nullptr, nullptr));
  withSelectSound(
      entry->chainAction(GUIEventCode::kFire, GUIActionType::kSetState, kPulse, nullptr, nullptr));
}

gamelib::ImageFontPtr registryFont(int32_t index) {
  gamelib::ImageFontArrayPtr fonts = gamelib::ImageFont::registry();
  if (!fonts || index < 0 || index >= fonts->length()) return nullptr;
  return fonts->get(index);
}

zan::microedition::lcdui::DImagePtr loadImageOrNull(const char16_t* name) {
  try {
    return zan::lang::dynamicCast<zan::microedition::lcdui::DImage>(
        gamelib::GameLib::loadImage(key(name)));
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException caught(raw);
    // Only exceptions of the kException kind turn into null; others are released from the holder
    // and thrown on.
    if (!caught->isA(zan::lang::kException)) throw caught.release();
    return nullptr;
  }
}

zan::lang::DStringPtr decimal(int32_t value) {
  return zan::lang::DString::concat(new zan::lang::DString(u""), value);
}

zan::lang::DStringPtr key(const char16_t* text) {
  return new zan::lang::DString(text);
}

void layOutVertically(const GUIWidgetPtr* entries, int32_t count, int32_t step,
                      int32_t screenHeight) {
  // Five enabled entries with a step of 40 on a height of 320 start at (320 - 200) >> 1 = 60 and
  // end at 260, leaving 60 below.
  int32_t y = (screenHeight - count * step) >> 1;
  for (int32_t i = 0; i < count; ++i) {
    if (!entries[i]->hasState(gamelib::WidgetState::kEnabled)) continue;
    entries[i]->setPosition(0, y);
    y += step;
  }
}

}  // namespace sunnybeads::menu
