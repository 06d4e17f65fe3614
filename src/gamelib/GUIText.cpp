#include "GUIText.h"

#include <utility>

#include "GUIEngine.h"
#include "GUIRect.h"

namespace gamelib {

using zan::lang::DStringPtr;

namespace {

// The bitmap font's anchor bits: none set places the text by its top-left corner.
constexpr int32_t kTopLeftAnchor = 0;

}  // namespace

using zan::microedition::lcdui::DGraphicsPtr;

void GUIText::setTextKey(DStringPtr key) {
  key_ = std::move(key);
  text_ = nullptr;
  refresh();
}

void GUIText::setText(DStringPtr text) {
  text_ = std::move(text);
}

void GUIText::refresh() {
  if (!key_) return;
  StringManagerPtr strings =
      stringManager_ ? stringManager_ : GUIEngine::getInstance()->getStringManager();
  if (!strings) return;
  revision_ = GUIEngine::getInstance()->textRevision;
  setText(strings->getString(key_));
}

DStringPtr GUIText::getString() {
  validate();
  return text_;
}

int32_t GUIText::getHeight(int32_t /*width*/) {
  validate();
  ImageFontPtr font = effectiveFont();
  if (!text_ || !font) return 0;
  return font->getHeight();
}

void GUIText::paint(DGraphicsPtr graphics, int32_t x, int32_t y, int32_t width, int32_t height) {
  validate();
  ImageFontPtr font = effectiveFont();
  if (!text_ || !font) return;
  const GUIPoint size{font->stringWidth(text_), font->getHeight()};
  const GUIPoint anchored =
      removeAnchor(applyAnchor({x, y}, {width, height}, anchor), size, anchor);
  font->drawString(std::move(graphics), text_, anchored.x, anchored.y, kTopLeftAnchor);
}

void GUIText::validate() {
  if (key_ && revision_ != GUIEngine::getInstance()->textRevision) refresh();
}

ImageFontPtr GUIText::effectiveFont() const {
  return font_ ? font_ : GUIEngine::getInstance()->getDefaultFont();
}

}  // namespace gamelib
