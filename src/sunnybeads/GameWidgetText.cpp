// The small widget helpers the game's own builders share: mark-up objects, text layout and
// slider values. A widget without a text has nothing to lay out and takes no objects.
#include "GUISlider.h"
#include "GUIText.h"
#include "GUIWidget.h"
#include "Game.h"
#include "ImageFont.h"
#include "ImageFontArray.h"

namespace sunnybeads {

using gamelib::GUIWidgetPtr;

namespace {

gamelib::ImageFontPtr registeredFont(int32_t index) {
  gamelib::ImageFontArrayPtr fonts = gamelib::ImageFont::registry();
  if (!fonts || index < 0 || index >= fonts->length()) return nullptr;
  return fonts->get(index);
}

}  // namespace

void Game::putTextObject(const GUIWidgetPtr& widget, zan::lang::DStringPtr name,
                         zan::lang::DObjectPtr object) {
  if (gamelib::GUITextPtr text = widget->getText()) text->setObject(name, object);
}

void Game::setTextLayout(const GUIWidgetPtr& widget, int32_t anchor, int32_t fontIndex) {
  gamelib::GUITextPtr text = widget->getText();
  if (!text) return;
  text->anchor = anchor;
  text->setFont(registeredFont(fontIndex));
}

void Game::setSliderValue(const GUIWidgetPtr& slider, int32_t value) {
  if (gamelib::GUISliderPtr typed = zan::lang::dynamicCast<gamelib::GUISlider>(slider)) {
    typed->setValue(value);
  }
}

}  // namespace sunnybeads
