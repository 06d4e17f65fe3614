/*
 * Turns a string-table text into the line that is drawn, replacing its mark-up on the way. The
 * setters only store the key and one name with its value, so a second setObject replaces the
 * first. paint asks resolvedText for the line, which is built anew on each call, so a changed
 * number shows at the next paint. resolvedText copies the text between tags and hands the inside
 * of each tag to tokenValue, which answers empty text unless the tag names the stored object.
 */
#include "GamePaintPointsText.h"

#include "GameScreenLinks.h"
#include "ImageFont.h"
#include "ImageFontArray.h"

namespace sunnybeads {

using zan::lang::DString;
using zan::lang::DStringPtr;
using zan::microedition::lcdui::DGraphicsPtr;

namespace {

constexpr char16_t kTagOpen = u'<';
constexpr char16_t kTagClose = u'>';
constexpr std::u16string_view kTokenTag = u"token";
constexpr std::u16string_view kTokenAttribute = u"token=";

// Changes only A to Z and keeps the length, so a position found in the result also fits the
// original text.
std::u16string lowerCase(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& unit : lower) {
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
  }
  return lower;
}

// The attribute's value up to the next blank or the tag's end, quotes removed.
std::u16string attributeValue(std::u16string_view tag, std::u16string_view attribute) {
  size_t at = lowerCase(tag).find(attribute);
  if (at == std::u16string::npos) return {};
  std::u16string_view rest = tag.substr(at + attribute.size());
  size_t end = rest.find(u' ');
  // Without a blank, end is npos and the value runs to the end of the tag.
  std::u16string value(rest.substr(0, end));
  std::erase(value, u'"');
  std::erase(value, u'\'');
  return value;
}

}  // namespace

void PointsToWinText::setTextKey(DStringPtr key) {
  textKey_ = std::move(key);
}

void PointsToWinText::setObject(DStringPtr name, DStringPtr value) {
  objectName_ = name.isNull() ? std::u16string() : lowerCase(name->view());
  objectValue_ = std::move(value);
}

DStringPtr PointsToWinText::resolvedText() const {
  gamelib::StringManagerPtr strings = GameScreenLinks::strings();
  if (strings.isNull() || textKey_.isNull()) return nullptr;
  DStringPtr value = strings->getString(textKey_);
  std::u16string_view source = value->view();
  std::u16string shown;
  size_t at = 0;
  while (at < source.size()) {
    size_t open = source.find(kTagOpen, at);
    size_t close = open == std::u16string_view::npos ? open : source.find(kTagClose, open);
    // A tag opened but not closed is no tag: the remaining text, with its bracket, is shown as it
    // stands.
    if (close == std::u16string_view::npos) {
      shown.append(source.substr(at));
      break;
    }
    shown.append(source.substr(at, open - at));
    shown.append(tokenValue(source.substr(open + 1, close - open - 1)));
    at = close + 1;
  }
  return new DString(std::move(shown));
}

void PointsToWinText::paint(DGraphicsPtr g, int32_t x, int32_t y, int32_t /*width*/,
                            int32_t height) {
  DStringPtr text = resolvedText();
  gamelib::ImageFontArrayPtr fonts = gamelib::ImageFont::registry();
  if (text.isNull() || fonts.isNull() || fonts->length() == 0) return;
  gamelib::ImageFontPtr font = fonts->get(gamelib::ImageFont::kMenuFont);
  if (font.isNull() || font->getPartCount() == 0) return;
  // Text taller than the rectangle gets a negative offset and starts above y.
  int32_t top = y + ((height - font->getHeight()) >> 1);
  font->drawString(std::move(g), text, x, top, 0);
}

std::u16string PointsToWinText::tokenValue(std::u16string_view tag) const {
  if (!lowerCase(tag).starts_with(kTokenTag)) return {};
  if (objectValue_.isNull() || lowerCase(attributeValue(tag, kTokenAttribute)) != objectName_) {
    return {};
  }
  return std::u16string(objectValue_->view());
}

}  // namespace sunnybeads
