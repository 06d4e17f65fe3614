// A font as GDI realises a LOGFONT: the installed face chosen for it, sized for the requested
// height, its text metrics, advance widths and non-anti-aliased glyph cells.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "wince/detail/FontLibrary.h"
#include "wince/detail/Gdi.h"

namespace wince {

class FontFace {
 public:
  // Without an installed face the font answers metrics of the requested height, no widths and
  // empty cells.
  explicit FontFace(const LOGFONTW& request);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const TEXTMETRICW& metrics() const { return metrics_; }
  // The advance width in pixels; nothing without a face.
  std::optional<int> advanceWidth(UINT code);
  // See wince::drawGlyphMask.
  void drawMask(UINT code, int width, int height, BYTE* const* rows);
  std::string name() const;

 private:
  struct Style {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool fixedPitch = false;
  };

  void open(const FaceRequest& request);
  void setSize(LONG requestedHeight);
  void measure(LONG requestedHeight);
  void measureWithoutFace(LONG requestedHeight);
  bool loadGlyph(UINT code);
  void drawInk(int width, int height, BYTE* const* rows) const;
  void drawUnderline(int width, int height, BYTE* const* rows) const;

  Style style_;
  long emSize_ = 0;  // 26.6 pixels
  bool thickenByHand_ = false;
  bool slantByHand_ = false;
  TEXTMETRICW metrics_{};
  std::shared_ptr<FontLibrary> library_;
  FreeTypeFacePtr face_;  // after library_: released before it
};

}  // namespace wince
