/*
 * Brings a text up to date only when it is needed: changes drop the chunk tree, and getHeight and
 * paint both call validate and then layout before they use the result. GUITextChunk does the
 * parsing, the line layout and the drawing, and asks back here for named objects and the base
 * font.
 */
#include "GUIText.h"

#include <utility>

#include "GUIEngine.h"

namespace gamelib {

using zan::lang::DObjectPtr;
using zan::lang::DStringPtr;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::util::DHashtable;

void GUIText::setTextKey(DStringPtr key) {
  key_ = std::move(key);
  // Cleared first because refresh may return without fetching, and the old key's text must not
  // remain.
  text_ = nullptr;
  dropTree();
  refresh();
}

void GUIText::setText(DStringPtr text) {
  text_ = std::move(text);
  dropTree();
}

void GUIText::setFont(ImageFontPtr font) {
  font_ = std::move(font);
  // Chunks keep the font and size they were measured with, so a new font needs a fresh tree.
  parse();
}

void GUIText::setStringManager(StringManagerPtr manager) {
  stringManager_ = std::move(manager);
}

void GUIText::setObject(DStringPtr name, DObjectPtr object) {
  if (!object && !objects_) return;
  DObjectPtr key(name->toLowerCase());
  if (object) {
    if (!objects_) {
      objects_ = new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor);
    }
    objects_->put(key, std::move(object));
  } else {
    objects_->remove(key);
  }
  // Names are resolved while parsing, so the old tree may still hold the previous object.
  dropTree();
}

DObjectPtr GUIText::findObject(DStringPtr name) const {
  if (!name) return nullptr;
  if (objects_) {
    if (DObjectPtr own = objects_->get(DObjectPtr(name->toLowerCase()))) return own;
  }
  return GUIEngine::getInstance()->getObject(std::move(name));
}

void GUIText::refresh() {
  if (!key_) return;
  StringManagerPtr strings =
      stringManager_ ? stringManager_ : GUIEngine::getInstance()->getStringManager();
  // The revision is left alone here, so a later validate tries again once there is a manager.
  if (!strings) return;
  revision_ = GUIEngine::getInstance()->textRevision;
  setText(strings->getString(key_));
}

void GUIText::validate() {
  // Refreshing comes first, since fetching a string drops the tree that the next line rebuilds.
  if (revision_ != GUIEngine::getInstance()->textRevision) refresh();
  if (!root_) parse();
}

void GUIText::parse() {
  dropTree();
  if (!text_) return;
  root_ = new GUITextChunk(GUITextChunkKind::kParagraph, 0);
  GUITextChunk::parseMarkup(*this, *root_, text_, 0);
}

void GUIText::layout(int32_t width) {
  if (!root_ || width == laidOutWidth_) return;
  laidOutWidth_ = width;
  contentHeight_ = GUITextChunk::layout(*this, *root_, width);
}

int32_t GUIText::getHeight(int32_t width) {
  validate();
  if (!root_) return 0;
  layout(width);
  return contentHeight_;
}

void GUIText::paint(DGraphicsPtr graphics, int32_t x, int32_t y, int32_t width, int32_t height) {
  validate();
  if (!root_) return;
  layout(width);
  if (contentHeight_ == 0) return;
  GUITextChunk::draw(*this, std::move(graphics), *root_, x, alignVertically(y, height));
}

int32_t GUIText::alignVertically(int32_t y, int32_t height) const {
  // A text taller than the area starts at its top, whatever the anchor. With height 50 and content
  // 20, bottom adds 30 and centre adds 15.
  if (contentHeight_ >= height) return y;
  const int32_t spare = height - contentHeight_;
  switch (anchor & kVerticalMask) {
    case kBottom:
      return y + spare;
    case kVCenter:
      return y + (spare >> 1);
    default:
      return y;
  }
}

DStringPtr GUIText::getString() {
  if (revision_ != GUIEngine::getInstance()->textRevision) refresh();
  return text_;
}

ImageFontPtr GUIText::baseFont() const {
  return font_ ? font_ : GUIEngine::getInstance()->getDefaultFont();
}

int32_t GUIText::indexOfAny(DStringPtr text, int32_t start, std::u16string_view characters) {
  const std::u16string_view units = text->view();
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) >= units.size()) return -1;
  const size_t found = units.find_first_of(characters, static_cast<size_t>(start));
  return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

void GUIText::dropTree() {
  root_ = nullptr;
  laidOutWidth_ = kNotLaidOut;
}

}  // namespace gamelib
