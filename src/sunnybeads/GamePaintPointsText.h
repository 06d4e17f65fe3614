// The line under the board that tells how many points the level still needs: the text of a
// string-table key in which the mark-up token "%REST_SCORE%" stands for the number. It draws
// the text in the menu font, left-aligned and centred upright in its rectangle; other mark-up
// tags are left out. The GUI's text widget takes its place once the GUI is part of the game.
#pragma once

#include <cstdint>
#include <string>

#include "GamePaintPointsText.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace sunnybeads {

class PointsToWinText : public zan::lang::DObject {
 public:
  static constexpr const char16_t* kTextKey = u"PTS_TO_WIN";
  static constexpr const char16_t* kRestScoreName = u"%REST_SCORE%";

  const char* getClassName() const override { return "PointsToWinText"; }

  // The string-table key whose value is shown.
  void setTextKey(zan::lang::DStringPtr key);
  // The text a token of that name (matched in lower case) stands for.
  void setObject(zan::lang::DStringPtr name, zan::lang::DStringPtr value);
  // Draws into the rectangle with the menu font; nothing without a string table or the font.
  void paint(zan::microedition::lcdui::DGraphicsPtr g, int32_t x, int32_t y, int32_t width,
             int32_t height);

  // The shown text: the key's value with its tokens replaced and other tags left out.
  zan::lang::DStringPtr resolvedText() const;

 private:
  std::u16string tokenValue(std::u16string_view tag) const;

  zan::lang::DStringPtr textKey_;
  std::u16string objectName_;
  zan::lang::DStringPtr objectValue_;
};

}  // namespace sunnybeads
