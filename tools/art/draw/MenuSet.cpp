/*
 * Draws the menu's widgets, marks and icons with cairo and gathers them into one image set.
 * drawMenuSet builds a short-lived MenuSet and calls draw, whose steps each take pictures from
 * sprite or solid, register them with set_.frame and put the returned frame number into an
 * animation slot through still or animate. The steps share only the screen, the sizes from
 * menuSizes and the builder set_. Writing comes last, because it puts out what the steps have
 * filed.
 */
#include "MenuSet.h"

#include <algorithm>
#include <cmath>

#include "Beads.h"
#include "Palette.h"
#include "Sprite.h"

namespace sbart {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Slot numbers in the image set. They run from 0 to 19 without a gap, matching kMenuAnimations, so
// a new slot needs that count raised too.
constexpr int kLabel = 0;
constexpr int kFocused = 1, kDisabled = 2, kNormal = 3;
constexpr int kScrollArea = 4;
constexpr int kSliderFocused = 5;
constexpr int kFillFocused = 6, kFillEnabled = 7, kFillDisabled = 8;
constexpr int kTopMark = 9, kBottomMark = 10;
constexpr int kLeftArrow = 11, kRightArrow = 12;
constexpr int kIconGnu = 13, kIconGames = 14, kIconSystem = 15;
constexpr int kTrack = 16, kDownArrow = 17, kUpArrow = 18, kThumb = 19;
constexpr int kTextTag = 0;  // the tag id that places a widget's text (and a slider's track)
constexpr int kAtlasWidth = 256;

// Colours are 0xRRGGBB. The plate is shaded from top to bottom and then outlined in border.
struct Look {
  uint32_t top, bottom, border;
};
constexpr Look kNormalLook{0xFFF7DE, 0xFFE3A6, 0xC07A2A};
constexpr Look kFocusedLook{0xFFF4B8, 0xFFC94E, 0xD9601A};
constexpr Look kDisabledLook{0xEEE6D6, 0xD8CFBE, 0xA89C88};

class MenuSet {
 public:
  MenuSet(const Screen& screen) : s_(screen), z_(menuSizes(screen)), set_(kMenuAnimations) {}

  void draw(const Output& output) {
    drawLabel();
    drawButtons();
    drawScrollArea();
    drawSlider();
    drawMarks();
    drawIcons();
    drawScrollBar();
    set_.write(output, "img/Menu", s_.px(kAtlasWidth));
  }

 private:
  // The basic stroke width: one design unit, but at least a whole pixel, so that outlines don't
  // fade away on small screens.
  double line() const { return std::max(1.0, s_.u); }

  // The rectangle for the text inside a plate, centred in height. Where px leaves design sizes
  // unchanged, a 180 by 24 button gets x 8, y 4, width 164 and height 16, and a 76 by 20 label
  // gets x 8, y 2, width 60.
  std::vector<sbmedia::FrameTag> textTag(int width, int height) const {
    return {
        {kTextTag, z_.textInset, (height - s_.px(16)) / 2, width - 2 * z_.textInset, s_.px(16)}};
  }

  // Paints from back to front: shadow, shaded face, border, a pale gloss over the upper part and,
  // for a slider, the groove. The face stops one unit short of the bottom and the shadow sits one
  // unit lower, so a thin rim of shadow shows beneath it.
  sbmedia::Picture plate(int w, int h, const Look& look, double radius, bool groove) {
    return sprite(w, h, kTextMatte, [&](cairo_t* cr) {
      const double l = line();
      roundedRect(cr, l / 2, l / 2 + s_.u, w - l, h - l - s_.u, radius);
      setColour(cr, 0xA0703A, 0.55);  // a soft drop shadow
      cairo_fill(cr);
      roundedRect(cr, l / 2, l / 2, w - l, h - l - s_.u, radius);
      const PatternPtr shade = verticalShade(0, h, look.top, look.bottom);
      cairo_set_source(cr, shade.get());
      cairo_fill_preserve(cr);
      setColour(cr, look.border);
      cairo_set_line_width(cr, l * 1.2);
      cairo_stroke(cr);
      roundedRect(cr, l * 2, l * 1.6, w - l * 4, (h - s_.u) * 0.42, radius * 0.7);
      setColour(cr, 0xFFFFFF, 0.35);
      cairo_fill(cr);
      if (groove) {
        // The groove is taken from the text tag and drawn one pixel larger on each side, so it
        // frames exactly the area the tag announces. Changing textTag moves both together.
        const sbmedia::FrameTag t = textTag(w, h).front();
        roundedRect(cr, t.x - 1, t.y - 1, t.width + 2, t.height + 2, t.height / 2.0);
        setColour(cr, 0xE8C888);
        cairo_fill_preserve(cr);
        setColour(cr, 0xB07C3A);
        cairo_set_line_width(cr, l * 0.8);
        cairo_stroke(cr);
      }
    });
  }

  void drawLabel() {
    const int w = z_.labelWidth, h = z_.labelHeight;
    set_.set(kLabel,
             still(set_.frame(plate(w, h, kNormalLook, s_.px(7), false)), 0, 0, textTag(w, h)));
  }

  // Returns a frame number, not a picture. The matte lies between the top and bottom colours of
  // the focused plate, since that is what the sparkle's soft edges are seen against.
  int sparkle(double size) {
    const int d = static_cast<int>(std::ceil(size));
    return set_.frame(sprite(d, d, 0xFFE7A0, [&](cairo_t* cr) {
      drawSparkle(cr, d / 2.0, d / 2.0, size - line(), 0xFFFFFF);
    }));
  }

  void drawButtons() {
    const int w = z_.buttonWidth, h = z_.buttonHeight;
    const double radius = s_.px(9);
    set_.set(kNormal,
             still(set_.frame(plate(w, h, kNormalLook, radius, false)), 0, 0, textTag(w, h)));
    set_.set(kDisabled,
             still(set_.frame(plate(w, h, kDisabledLook, radius, false)), 0, 0, textTag(w, h)));
    // Focused: a warmer plate with two sparkles twinkling at its ends.
    const int face = set_.frame(plate(w, h, kFocusedLook, radius, false));
    const int big = sparkle(s_.px(11)), small = sparkle(s_.px(7));
    const int bigSize = s_.px(11), smallSize = s_.px(7);
    std::vector<Step> steps;
    // Big and small sparkles take turns, at both ends at once. The face and the two sparkle frames
    // are registered once, and the four steps only refer to them by number.
    for (int beat = 0; beat < 4; ++beat) {
      const bool large = beat % 2 == 0;
      const int frame = large ? big : small;
      const int size = large ? bigSize : smallSize;
      // One unit is taken off for the shadow rim, so the sparkle is centred on the visible face.
      // With unscaled sizes, y is 6 for the big sparkle and 8 for the small one, and both have
      // their centre at 11.5.
      const int y = (h - s_.px(1) - size) / 2;
      // Half the size difference is added so that both sparkles share a centre: inset 5 for size
      // 11 and inset 7 for size 7 both give 10.5. Without it the twinkle would jump sideways.
      const int inset = s_.px(5) + (s_.px(11) - size) / 2;
      steps.push_back(
          {{piece(face), piece(frame, inset, y), piece(frame, w - inset - size, y)}, 5});
    }
    set_.set(kFocused, animate(steps, textTag(w, h)));
  }

  void drawScrollArea() {
    // A touch area without a picture: pressing near the list's top or bottom edge scrolls it.
    set_.set(kScrollArea, still(set_.frame(sbmedia::Picture(z_.buttonWidth / 2, s_.px(16)))));
  }

  void drawSlider() {
    const int w = z_.buttonWidth, h = z_.buttonHeight;
    const int face = set_.frame(plate(w, h, kFocusedLook, s_.px(9), true));
    set_.set(kSliderFocused, still(face, 0, 0, textTag(w, h)));
    // The fill is as high as the text tag, px(16) in both places, so it fits the groove. It has no
    // detail across its width, so copies laid side by side show no seam.
    const int tw = s_.px(4), th = s_.px(16);
    auto fill = [&](uint32_t top, uint32_t bottom) {
      return set_.frame(solid(tw, th, bottom, [&](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, tw, th);
        const PatternPtr shade = verticalShade(0, th, top, bottom);
        fillWith(cr, shade);
        cairo_rectangle(cr, 0, th * 0.15, tw, th * 0.25);
        setColour(cr, 0xFFFFFF, 0.3);
        cairo_fill(cr);
      }));
    };
    set_.set(kFillFocused, still(fill(0xFFD66A, 0xF09A2A)));
    // Not focused but enabled: as strong an orange as the focused fill, a shade deeper, so that
    // it never reads as the grey of a disabled bar.
    set_.set(kFillEnabled, still(fill(0xF8C050, 0xE08A24)));
    set_.set(kFillDisabled, still(fill(0xE4DCCC, 0xC8BEAC)));
  }

  // The shape points right at angle 0. As y grows downwards in cairo, positive angles turn it
  // clockwise: kPi / 2 points down, -kPi / 2 up and kPi left.
  int triangle(int w, int h, double angle) {
    return set_.frame(sprite(w, h, kTextMatte, [&](cairo_t* cr) {
      cairo_translate(cr, w / 2.0, h / 2.0);
      cairo_rotate(cr, angle);
      // The radius comes from the shorter side, so the arrow fits whichever way it is turned. An
      // 18 by 12 mark with a line of 1 gives r = 5: the tip lies 5 from the centre and the base 3
      // behind it.
      const double r = std::min(w, h) / 2.0 - line();
      cairo_move_to(cr, r, 0);
      cairo_line_to(cr, -r * 0.6, -r * 0.9);
      cairo_line_to(cr, -r * 0.6, r * 0.9);
      cairo_close_path(cr);
      const PatternPtr shade = ballShade(0, 0, r, 0xF08A22);
      cairo_set_source(cr, shade.get());
      cairo_fill_preserve(cr);
      setColour(cr, 0x6A2E00);
      cairo_set_line_width(cr, line());
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    }));
  }

  void drawMarks() {
    const int mw = s_.px(18), mh = s_.px(12);
    set_.set(kTopMark, still(triangle(mw, mh, -kPi / 2)));
    set_.set(kBottomMark, still(triangle(mw, mh, kPi / 2)));
    // These arrows take the full height of a button, which centres them vertically on a button of
    // the same height; their size follows from the narrower width.
    const int aw = s_.px(16), ah = z_.buttonHeight;
    set_.set(kLeftArrow, still(triangle(aw, ah, kPi)));
    set_.set(kRightArrow, still(triangle(aw, ah, 0)));
  }

  void drawIcons() {
    // Tall enough that the more-games rows, one and a half icons high, hold the line beside the
    // icon and one more below it.
    const int d = s_.px(40);
    const double l = line();
    // Games: a die.
    set_.set(
        kIconGames, still(set_.frame(sprite(d, d, kTextMatte, [&](cairo_t* cr) {
          roundedRect(cr, l * 2, l * 2, d - l * 4, d - l * 4, d * 0.18);
          const PatternPtr shade = verticalShade(0, d, 0xFFFFFF, 0xF0DCC0);
          cairo_set_source(cr, shade.get());
          cairo_fill_preserve(cr);
          setColour(cr, 0x7A4A20);
          cairo_set_line_width(cr, l * 1.2);
          cairo_stroke(cr);
          const double pips[5][2] = {{0.3, 0.3}, {0.7, 0.3}, {0.5, 0.5}, {0.3, 0.7}, {0.7, 0.7}};
          for (const auto& p : pips) {
            // Starts each pip on its own. Otherwise cairo_arc would join it to the previous pip
            // with a straight line, and the fill would cover the area between.
            cairo_new_sub_path(cr);
            cairo_arc(cr, d * p[0], d * p[1], d * 0.075, 0, 2 * kPi);
          }
          setColour(cr, 0xD03A28);
          cairo_fill(cr);
        }))));
    // Free software for everyone: a heart bead.
    set_.set(kIconGnu, still(set_.frame(sprite(d, d, kTextMatte, [&](cairo_t* cr) {
               drawBead(cr, 4, d / 2.0, d / 2.0, d * 0.86, l * 1.1, Mood::kHappy);
             }))));
    // An operating system for the world: a globe.
    set_.set(kIconSystem, still(set_.frame(sprite(d, d, kTextMatte, [&](cairo_t* cr) {
               const double c = d / 2.0, r = d / 2.0 - l * 1.5;
               cairo_arc(cr, c, c, r, 0, 2 * kPi);
               const PatternPtr sea = ballShade(c, c, r, 0x3A8DE6);
               cairo_set_source(cr, sea.get());
               cairo_fill_preserve(cr);
               // The sea's circle is still the current path here and becomes the clip, so the two
               // patches of land can't spill over the globe's edge. The restore lifts the clip
               // before the outline is stroked.
               cairo_save(cr);
               cairo_clip(cr);
               setColour(cr, 0x5AB548);
               cairo_arc(cr, c - r * 0.4, c - r * 0.3, r * 0.45, 0, 2 * kPi);
               cairo_fill(cr);
               cairo_arc(cr, c + r * 0.45, c + r * 0.35, r * 0.4, 0, 2 * kPi);
               cairo_fill(cr);
               cairo_restore(cr);
               cairo_arc(cr, c, c, r, 0, 2 * kPi);
               setColour(cr, 0x123F7A);
               cairo_set_line_width(cr, l * 1.2);
               cairo_stroke(cr);
               // Squeezing the circle to 0.45 of its width makes the meridian. The restore comes
               // before the stroke: the path keeps its squeezed shape, while the pen is round
               // again and draws an even line. The equator joins the same path.
               cairo_save(cr);
               cairo_translate(cr, c, c);
               cairo_scale(cr, 0.45, 1.0);
               cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
               cairo_restore(cr);
               cairo_move_to(cr, c - r, c);
               cairo_line_to(cr, c + r, c);
               setColour(cr, 0xFFFFFF, 0.6);
               cairo_set_line_width(cr, l * 0.8);
               cairo_stroke(cr);
             }))));
  }

  void drawScrollBar() {
    const int w = s_.px(10);
    // Every row of the track is alike, so the tile can be stacked to any height without a visible
    // join.
    set_.set(kTrack, still(set_.frame(solid(w, w, kTextMatte, [&](cairo_t* cr) {
               cairo_rectangle(cr, 0, 0, w, w);
               setColour(cr, 0xF4E2BC);
               cairo_fill(cr);
               cairo_rectangle(cr, w * 0.3, 0, w * 0.4, w);
               setColour(cr, 0xD8B478);
               cairo_fill(cr);
             }))));
    set_.set(kUpArrow, still(triangle(w, w, -kPi / 2)));
    set_.set(kDownArrow, still(triangle(w, w, kPi / 2)));
    const int th = s_.px(24);
    // The matte is the track's own edge colour, because the thumb's round ends are seen against
    // the track.
    set_.set(kThumb, still(set_.frame(sprite(w, th, 0xF4E2BC, [&](cairo_t* cr) {
               roundedRect(cr, line() / 2, line() / 2, w - line(), th - line(), w / 2.0);
               const PatternPtr shade = verticalShade(0, th, 0xFFC65A, 0xE0781C);
               cairo_set_source(cr, shade.get());
               cairo_fill_preserve(cr);
               setColour(cr, 0x6A2E00);
               cairo_set_line_width(cr, line());
               cairo_stroke(cr);
             }))));
  }

  // Only a reference is kept, so the Screen must outlive this object. drawMenuSet meets that by
  // using the object within a single statement.
  const Screen& s_;
  MenuSizes z_;
  ImageSetBuilder set_;
};

}  // namespace

// The values are matched to the fields by position: button width and height, label width and
// height, text inset. Reordering MenuSizes would silently swap them.
MenuSizes menuSizes(const Screen& screen) {
  return {screen.px(180), screen.px(24), screen.px(76), screen.px(20), screen.px(8)};
}

void drawMenuSet(const Screen& screen, const Output& output) {
  MenuSet(screen).draw(output);
}

}  // namespace sbart
