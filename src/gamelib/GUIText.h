// The text of a widget: a string-table key or a direct text. This first form draws the text as
// one line in the engine's default font, placed in its area by the WidgetAnchor word; the
// mark-up language (words, wrapping, pictures, font switches) builds on the same calls.
//
// A keyed text fetches its string again whenever the engine's text revision differs from the
// one it last fetched at.
#pragma once

#include <cstdint>

#include "GUIText.ptr"
#include "ImageFont.h"
#include "StringManager.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace gamelib {

class GUIText : public zan::lang::DObject {
 public:
  static constexpr int32_t kNoRevision = -1;

  GUIText() = default;
  const char* getClassName() const override { return "GUIText"; }

  // Sets the key and fetches its string at once.
  void setTextKey(zan::lang::DStringPtr key);
  // Sets the text itself; the key is kept.
  void setText(zan::lang::DStringPtr text);
  // A null font means the engine's default font.
  void setFont(ImageFontPtr font) { font_ = std::move(font); }
  // With a key and a string manager (the text's own, else the engine's), records the engine's
  // revision and fetches the key's string.
  void refresh();
  zan::lang::DStringPtr getKey() const { return key_; }
  // The text as it stands, after refetching a keyed text of an old revision.
  zan::lang::DStringPtr getString();

  // The height of the text laid out for the width (0 without text or font).
  int32_t getHeight(int32_t width);
  void paint(zan::microedition::lcdui::DGraphicsPtr graphics, int32_t x, int32_t y, int32_t width,
             int32_t height);

  // Alignment in the area, a WidgetAnchor word; callers write it directly.
  int32_t anchor = 0;
  // When 1, every LF also breaks the line; callers write it directly.
  uint8_t lineBreaks = 0;

 private:
  void validate();
  ImageFontPtr effectiveFont() const;

  int32_t revision_ = kNoRevision;
  zan::lang::DStringPtr key_;
  zan::lang::DStringPtr text_;
  StringManagerPtr stringManager_;
  ImageFontPtr font_;
};

}  // namespace gamelib
