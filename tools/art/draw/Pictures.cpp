/*
 * Draws the single pictures of the game: board squares and rails, the title panel, the time bar,
 * backdrops, logos, language flags and the number input panel. Each public function works out
 * pixel sizes from the screen, paints through a callback given to sprite or solid, and hands the
 * result to Output under its name, as JPEG for the two full-screen backdrops and as PNG otherwise.
 * The helpers at the top paint on whatever cairo context they are given. Several pictures are
 * slices of one larger shape, so their sizes, outlines and offsets have to be changed together.
 * Nothing is kept between calls, and the public functions don't depend on each other's order.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>

#include "Beads.h"
#include "Palette.h"
#include "Sprite.h"
#include "Utf.h"

namespace sbart {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kRailDark = 0xA8621C;
constexpr uint32_t kRailLight = 0xF8CC66;
constexpr uint32_t kBackdropMatte = 0xFBE2AE;
constexpr uint32_t kPanelBorder = 0xD08A30;
constexpr uint32_t kPanelTop = 0xFFF8E2;
constexpr uint32_t kPanelBottom = 0xFCE4B0;
constexpr uint32_t kLogoMatte = 0xF4E4B4;

// One design unit, but never thinner than a pixel.
double lineOf(const Screen& s) {
  return std::max(1.0, s.u);
}

// Dark at both ends and light in the middle. The straight rail and the round corner share these
// stops, which is what makes their bands meet.
void railStops(cairo_pattern_t* pattern) {
  auto stop = [&](double at, uint32_t rgb) {
    cairo_pattern_add_color_stop_rgb(pattern, at, ((rgb >> 16) & 0xFF) / 255.0,
                                     ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  };
  stop(0.0, kRailDark);
  stop(0.5, kRailLight);
  stop(1.0, kRailDark);
}

// The three parts use the same top, height, border width and shading, so they join into one panel
// with the middle part repeated as often as needed.
sbmedia::Picture titlePart(const Screen& s, int width, int kind) {  // 0 left, 1 middle, 2 right
  const int h = s.layout.title;
  const double l = lineOf(s) * 1.5;
  return sprite(width, h, kBackdropMatte, [&](cairo_t* cr) {
    if (kind == 1) {
      // The rectangle reaches beyond the picture by a full border width on each side, so its
      // vertical strokes fall outside and only the top and bottom borders show.
      cairo_rectangle(cr, -l, l / 2, width + 2 * l, h - l);
    } else {
      // Each end is half of a shape twice as wide, pushed so that the unwanted round side lies
      // outside the picture. With width 12 and l = 1.5, the left part spans 0.75 to 24 and the
      // right part -12 to 11.25, of which only 0 to 12 is seen.
      const double x = kind == 0 ? l / 2 : -width;
      roundedRect(cr, x, l / 2, 2 * width - l / 2, h - l, h / 2.0);
    }
    const PatternPtr shade = verticalShade(0, h, kPanelTop, kPanelBottom);
    cairo_set_source(cr, shade.get());
    cairo_fill_preserve(cr);
    setColour(cr, kPanelBorder);
    cairo_set_line_width(cr, l);
    cairo_stroke(cr);
  });
}

// Each ray fills half of its share of the circle, leaving an equal gap: 18 rays start 20 degrees
// apart and are 10 degrees wide. The wedges form one path and are filled once, with one opacity.
void sunRays(cairo_t* cr, double cx, double cy, double reach, int rays, uint32_t colour,
             double alpha) {
  for (int i = 0; i < rays; ++i) {
    const double a = i * 2 * kPi / rays;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, reach, a, a + kPi / rays);
    cairo_close_path(cr);
  }
  setColour(cr, colour, alpha);
  cairo_fill(cr);
}

// The puffs overlap, so they are gathered into one path and filled together. Filled one by one,
// the half-transparent white would add up and show where they cross.
void cloud(cairo_t* cr, double x, double y, double size) {
  const double puffs[4][3] = {{0, 0, 0.5}, {0.45, -0.2, 0.6}, {0.95, 0, 0.45}, {0.5, 0.15, 0.5}};
  for (const auto& p : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size * 0.6, 0, 2 * kPi);
  }
  setColour(cr, 0xFFFFFF, 0.55);
  cairo_fill(cr);
}

// The spiky star goes first and the shaded disc covers its middle. The line width set for the star
// also serves the disc's outline.
void sun(cairo_t* cr, double cx, double cy, double r, double line) {
  starPath(cr, cx, cy, r, r * 0.72, 12, 0.1);
  setColour(cr, 0xFFB424);
  cairo_fill_preserve(cr);
  setColour(cr, 0xB85A08);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
  const PatternPtr shade = ballShade(cx, cy, r * 0.62, 0xFFD23A);
  cairo_set_source(cr, shade.get());
  cairo_fill_preserve(cr);
  setColour(cr, 0xB85A08);
  cairo_stroke(cr);
}

// The outline is stroked at twice its width and the fill then covers the inner half, so the wanted
// width remains outside the letters. Filling first would let the stroke eat into the glyphs.
void lettering(cairo_t* cr, const Typeface& face, const std::u32string& text, double x,
               double baseline, double size, uint32_t top, uint32_t bottom, double outline) {
  cairo_new_path(cr);
  face.addTextPath(cr, text, x, baseline, size);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, kInk);
  cairo_set_line_width(cr, outline * 2);
  cairo_stroke_preserve(cr);
  const PatternPtr shade = verticalShade(baseline - size * 0.75, baseline, top, bottom);
  cairo_set_source(cr, shade.get());
  cairo_fill(cr);
}

void ukFlag(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  setColour(cr, 0x1F3F8C);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  auto diagonals = [&](double width, uint32_t colour) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, h);
    cairo_move_to(cr, w, 0);
    cairo_line_to(cr, 0, h);
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  };
  // White goes under the narrower red, leaving white edges on both sides. The upright cross is
  // painted after the diagonals, so it covers them where they meet. For a height of 14 the cross
  // is about 5 pixels of white with 2.8 of red on top.
  diagonals(h * 0.3, 0xFFFFFF);
  diagonals(h * 0.12, 0xD0202A);
  auto cross = [&](double width, uint32_t colour) {
    cairo_rectangle(cr, 0, (h - width) / 2, w, width);
    cairo_rectangle(cr, (w - width) / 2, 0, width, h);
    setColour(cr, colour);
    cairo_fill(cr);
  };
  cross(h * 0.36, 0xFFFFFF);
  cross(h * 0.2, 0xD0202A);
}

void stripes(cairo_t* cr, double w, double h, const std::vector<uint32_t>& colours) {
  // The band height may be a fraction, for example 14 / 3 = 4.67. Each stripe is therefore drawn
  // half a pixel too tall and the next one paints over the excess, so the background doesn't shine
  // through at the joins. An empty list draws nothing.
  const double band = h / static_cast<double>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i) {
    cairo_rectangle(cr, 0, i * band, w, band + 0.5);
    setColour(cr, colours[i]);
    cairo_fill(cr);
  }
}

}  // namespace

void drawBoardPictures(const Screen& s, const Output& out) {
  const int c = s.layout.cell, b = s.layout.border;
  const double l = lineOf(s);
  out.png("img/square", sprite(c, c, kBackdropMatte, [&](cairo_t* cr) {
            roundedRect(cr, 0.5, 0.5, c - 1, c - 1, s.px(4));
            const PatternPtr shade = verticalShade(0, c, 0xFFFAEA, 0xF4E0B6);
            cairo_set_source(cr, shade.get());
            cairo_fill_preserve(cr);
            setColour(cr, 0xE2C48C);
            cairo_set_line_width(cr, l * 0.8);
            cairo_stroke(cr);
          }));
  out.png("img/border", solid(c, b, kRailDark, [&](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, c, b);
            PatternPtr rail(cairo_pattern_create_linear(0, 0, 0, b));
            railStops(rail.get());
            fillWith(cr, rail);
          }));
  // A quarter disc around the bottom right of the picture, so this is the shape of a top left
  // corner. The radial shading runs from 0 to b, which puts the light band at b / 2, exactly where
  // the straight rail has it.
  out.png("img/corner", sprite(b, b, kBackdropMatte, [&](cairo_t* cr) {
            cairo_move_to(cr, b, b);
            cairo_arc(cr, b, b, b, kPi, 1.5 * kPi);
            cairo_close_path(cr);
            PatternPtr rail(cairo_pattern_create_radial(b, b, 0, b, b, b));
            railStops(rail.get());
            fillWith(cr, rail);
          }));
  const int end = s.px(12);
  out.png("img/titlel", titlePart(s, end, 0));
  out.png("img/titlem", titlePart(s, s.px(8), 1));
  out.png("img/titler", titlePart(s, end, 2));

  const int tile = s.px(16), bar = s.layout.bar;
  out.png("pbar_back", solid(tile, bar, kRailDark, [&](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, tile, bar);
            const PatternPtr shade = verticalShade(0, bar, 0x7A4E24, 0xB88A52);
            fillWith(cr, shade);
            cairo_rectangle(cr, 0, 0, tile, bar * 0.2);
            setColour(cr, 0x5A3414, 0.5);
            cairo_fill(cr);
          }));
  out.png("pbar_sel", solid(tile, bar, kGold, [&](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, tile, bar);
            const PatternPtr shade = verticalShade(0, bar, 0xFFE27A, 0xF0921C);
            fillWith(cr, shade);
            // Two periods fit into the tile, so the slanted stripes carry on unbroken when tiles
            // are laid side by side. Each stripe is half a period wide; a tile of 16 gives a
            // period of 8 with stripes of 4.
            const double period = tile / 2.0;
            // The stripes lean to the right by the height of the bar. Starting at -bar brings in
            // those that begin left of the tile but cross its upper part.
            for (double x = -bar; x < tile + bar; x += period) {
              cairo_move_to(cr, x, bar);
              cairo_line_to(cr, x + bar, 0);
              cairo_line_to(cr, x + bar + period / 2, 0);
              cairo_line_to(cr, x + period / 2, bar);
              cairo_close_path(cr);
            }
            setColour(cr, 0xFFFFFF, 0.16);
            cairo_fill(cr);
            cairo_rectangle(cr, 0, bar * 0.12, tile, bar * 0.28);
            setColour(cr, 0xFFFFFF, 0.35);
            cairo_fill(cr);
          }));
}

void drawBackdrops(const Screen& s, const Output& out) {
  const int w = s.width(), h = s.height();
  out.jpeg("img/back", solid(w, h, kCream, [&](cairo_t* cr) {
             cairo_rectangle(cr, 0, 0, w, h);
             PatternPtr sky(cairo_pattern_create_linear(0, 0, 0, h));
             cairo_pattern_add_color_stop_rgb(sky.get(), 0, 1.0, 0.80, 0.46);
             cairo_pattern_add_color_stop_rgb(sky.get(), 0.55, 1.0, 0.93, 0.74);
             cairo_pattern_add_color_stop_rgb(sky.get(), 1, 1.0, 0.95, 0.82);
             fillWith(cr, sky);
             // The rays are long enough to cross the whole picture. At 240 by 320 they start at
             // about (211, 6) and reach 384 pixels, while the bottom left corner is 378 away.
             sunRays(cr, w * 0.88, h * 0.02, h * 1.2, 18, 0xFFFFFF, 0.12);
             cloud(cr, w * 0.08, h * 0.09, w * 0.2);
             cloud(cr, w * 0.62, h * 0.2, w * 0.16);
             // Rolling meadows along the bottom.
             cairo_move_to(cr, 0, h * 0.9);
             cairo_curve_to(cr, w * 0.3, h * 0.85, w * 0.55, h * 0.95, w, h * 0.88);
             cairo_line_to(cr, w, h);
             cairo_line_to(cr, 0, h);
             cairo_close_path(cr);
             setColour(cr, 0xC6E09A);
             cairo_fill(cr);
             // The nearer meadow is painted over the farther one, so the order of these two fills
             // matters.
             cairo_move_to(cr, 0, h * 0.96);
             cairo_curve_to(cr, w * 0.4, h * 0.92, w * 0.7, h * 0.99, w, h * 0.95);
             cairo_line_to(cr, w, h);
             cairo_line_to(cr, 0, h);
             cairo_close_path(cr);
             setColour(cr, 0xA8D078);
             cairo_fill(cr);
             // The sun is painted last to hide the point where the rays meet. Its centre is so
             // near the corner that the edges cut it: at 240 by 320 it lies at (216, 9.6) with a
             // radius of 38.4.
             sun(cr, w * 0.9, h * 0.03, w * 0.16, lineOf(s));
           }));
  out.jpeg("img/back_menu", solid(w, h, kCream, [&](cairo_t* cr) {
             cairo_rectangle(cr, 0, 0, w, h);
             PatternPtr glow(
                 cairo_pattern_create_radial(w / 2.0, h * 0.35, 0, w / 2.0, h * 0.35, h * 0.8));
             cairo_pattern_add_color_stop_rgb(glow.get(), 0, 1.0, 0.98, 0.90);
             cairo_pattern_add_color_stop_rgb(glow.get(), 0.6, 1.0, 0.92, 0.72);
             cairo_pattern_add_color_stop_rgb(glow.get(), 1, 0.98, 0.80, 0.50);
             fillWith(cr, glow);
             sunRays(cr, w / 2.0, h * 0.35, h, 24, 0xFFFFFF, 0.22);
             // A garland of beads along the top and the bottom.
             const double size = s.px(14);
             // Rounds down to the beads that fit with a little air, then the loop spreads them
             // evenly over the full width. For 240 pixels and size 14, 240 / 18.2 gives 13 beads,
             // about 18.5 apart. If none fits, the loop doesn't run and nothing is divided by
             // zero.
             const int count = static_cast<int>(w / (size * 1.3));
             for (int i = 0; i < count; ++i) {
               const double x = (i + 0.5) * w / count;
               // Every second bead hangs two units lower. The bottom row mirrors this and shifts
               // the colours by two, so a bead differs from the one above it as long as kColours
               // isn't 2.
               drawBead(cr, i % kColours, x, size * 0.75 + (i % 2) * s.u * 2, size, lineOf(s) * 0.8,
                        i % 3 == 0 ? Mood::kHappy : Mood::kNone);
               drawBead(cr, (i + 2) % kColours, x, h - size * 0.75 - (i % 2) * s.u * 2, size,
                        lineOf(s) * 0.8, Mood::kNone);
             }
           }));
}

void drawLogos(const Screen& s, const Output& out, const PictureFaces& faces) {
  const int w = s.px(210), h = s.px(64);
  const double l = lineOf(s);
  out.png("logo", sprite(w, h, kLogoMatte, [&](cairo_t* cr) {
            const double size = s.px(34);
            const double sunR = h * 0.3;
            sun(cr, sunR + l, sunR + l, sunR, l);
            const std::u32string sunny = U"Sunny", beads = U"Beads";
            // Less than the sun's diameter, so the first letter overlaps the sun. That is why the
            // sun has to be painted before the lettering.
            const double x = sunR * 1.75;
            const double baseline = h * 0.62;
            const double width = faces.bold->advance(sunny + beads, size);
            // Shrinks the lettering only when it is too wide and never enlarges it. With unscaled
            // sizes the room is 210 - 33.6 - 3 = 173.4, so a text 200 wide would be scaled by
            // 0.867.
            const double scale = std::min(1.0, (w - x - l * 3) / width);
            // Measured at the final size, so that the second word, in its own colours, starts
            // where the first one ends.
            const double first = faces.bold->advance(sunny, size * scale);
            lettering(cr, *faces.bold, sunny, x, baseline, size * scale, 0xFFD84A, 0xF08A18,
                      l * 1.3);
            lettering(cr, *faces.bold, beads, x + first, baseline, size * scale, 0xFF8A70, 0xD23A28,
                      l * 1.3);
            for (int i = 0; i < kColours; ++i)
              drawBead(cr, i, x + s.px(12) + i * s.px(20), h - s.px(9), s.px(13), l * 0.8,
                       Mood::kHappy);
          }));
  const int fw = s.px(170), fh = s.px(120);
  out.png("img/fablemill", sprite(fw, fh, kWhite, [&](cairo_t* cr) {
            const double cx = fw / 2.0, hub = fh * 0.34;
            // The mill's tower and door.
            cairo_move_to(cr, cx - fw * 0.1, fh * 0.72);
            cairo_line_to(cr, cx - fw * 0.06, hub);
            cairo_line_to(cr, cx + fw * 0.06, hub);
            cairo_line_to(cr, cx + fw * 0.1, fh * 0.72);
            cairo_close_path(cr);
            const PatternPtr wall = verticalShade(hub, fh * 0.72, 0xFFF0D0, 0xE8C890);
            cairo_set_source(cr, wall.get());
            cairo_fill_preserve(cr);
            setColour(cr, 0x6A4020);
            cairo_set_line_width(cr, l * 1.2);
            cairo_stroke(cr);
            roundedRect(cr, cx - fw * 0.025, fh * 0.6, fw * 0.05, fh * 0.12, fw * 0.02);
            setColour(cr, 0x8A5428);
            cairo_fill(cr);
            // Four sails.
            for (int i = 0; i < 4; ++i) {
              // The transform is undone after each sail but the path is kept. All four sails can
              // then be filled and stroked in one go, using the line width left from the tower.
              cairo_save(cr);
              cairo_translate(cr, cx, hub);
              cairo_rotate(cr, kPi / 4 + i * kPi / 2);
              cairo_rectangle(cr, fh * 0.04, -fh * 0.05, fh * 0.28, fh * 0.1);
              cairo_restore(cr);
            }
            setColour(cr, 0xF29A2A);
            cairo_fill_preserve(cr);
            setColour(cr, 0x6A4020);
            cairo_stroke(cr);
            cairo_arc(cr, cx, hub, fh * 0.035, 0, 2 * kPi);
            setColour(cr, 0x6A4020);
            cairo_fill(cr);
            const double size = s.px(26);
            const std::u32string name = U"Fablemill";
            const double width = faces.bold->advance(name, size);
            lettering(cr, *faces.bold, name, cx - width / 2, fh - s.px(6), size, 0xF6A83A, 0xC0581C,
                      l);
          }));
}

void drawFlags(const Screen& s, const Output& out, const std::vector<std::string>& codes) {
  const int w = s.px(20), h = s.px(14);
  for (const std::string& code : codes) {
    out.png("lang_" + code, solid(w, h, kWhite, [&](cairo_t* cr) {
              // Known codes get their own flag; any other code gets a plain pair of pale stripes,
              // so each language in the list still has a picture.
              if (code == "en") {
                ukFlag(cr, w, h);
              } else if (code == "de") {
                stripes(cr, w, h, {0x202020, 0xD42A20, 0xF6C420});
              } else {
                stripes(cr, w, h, {0xFFFFFF, 0xF0D8A0});
              }
              // The half-pixel inset puts the one-pixel line exactly on the outermost pixels. On
              // whole coordinates it would be spread over two and look blurred.
              cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
              setColour(cr, kInk);
              cairo_set_line_width(cr, 1);
              cairo_stroke(cr);
            }));
  }
}

void drawInputPanel(const Screen& s, const Output& out, const BitmapFont& gameFont) {
  // As the game sizes its keys: the accept label with a blank on each side, plus 4.
  const int key = gameFont.width(u" OK ") + 4;
  // The measures below must agree with how the game places its keys and text. For example, key 20,
  // font height 12 and unscaled margins give a panel 140 wide with a middle strip of 5 * 20 + 12 +
  // 17 = 129.
  const int margin = s.px(10);
  const int w = 6 * key + 2 * margin;
  const int top = s.px(14), bottom = s.px(8);
  const int rows = 5;
  const int middle = rows * key + gameFont.height + 17;
  const double l = lineOf(s);
  const double r = s.px(8);
  // Draws the panel's outline and face at the given height. The strips call it with a frame larger
  // than their picture, so the edges that would cross a join fall outside.
  auto frame = [&](cairo_t* cr, double y, double height) {
    roundedRect(cr, l / 2, y, w - l, height, r);
    const PatternPtr shade = verticalShade(0, top + middle + bottom, 0xFFF6DC, 0xFCE4B0);
    cairo_set_source(cr, shade.get());
    cairo_fill_preserve(cr);
    setColour(cr, kPanelBorder);
    cairo_set_line_width(cr, l * 1.5);
    cairo_stroke(cr);
  };
  out.png("img/input_top", sprite(w, top, kTextMatte, [&](cairo_t* cr) {
            // The frame runs on past the lower edge by about twice the corner radius, so only its
            // upper corners are seen here.
            frame(cr, l / 2, top + r * 2);
            roundedRect(cr, l * 2, l * 2, w - l * 4, top - l * 2, r * 0.8);
            const PatternPtr band = verticalShade(0, top, 0xFFC860, 0xF09A2A);
            cairo_set_source(cr, band.get());
            cairo_fill(cr);
            for (int i = 0; i < kColours; ++i)
              drawBead(cr, i, w / 2.0 + (i - 2) * s.px(12), top / 2.0 + l / 2, s.px(9), l * 0.7,
                       Mood::kNone);
          }));
  out.png("img/input_midd", sprite(w, middle, kTextMatte, [&](cairo_t* cr) {
            // Moves into the coordinates of the whole panel, where this strip begins at top, so
            // that its shading carries on from the top strip. The frame starts and ends a radius
            // or more outside, leaving only straight sides in view. The second translate returns
            // to the strip's own coordinates for the keys.
            cairo_translate(cr, 0, -top);
            frame(cr, -r, top + middle + 2 * r);
            cairo_translate(cr, 0, top);
            for (int row = 0; row < rows; ++row) {
              for (int column = 0; column < 6; ++column) {
                const double x = margin + column * key + 2, y = row * key + 4;
                // The cap is two pixels smaller than its cell, which leaves a gap between
                // neighbours. With key 20 and margin 10, the first cap spans 13.5 to 31.5 and the
                // next one starts at 33.5.
                roundedRect(cr, x + 1.5, y + 1.5, key - 2, key - 2, s.px(3));
                const PatternPtr cap = verticalShade(y, y + key, 0xFFFFF6, 0xF6E2B8);
                cairo_set_source(cr, cap.get());
                cairo_fill_preserve(cr);
                setColour(cr, 0xD8B070);
                cairo_set_line_width(cr, l * 0.8);
                cairo_stroke(cr);
              }
            }
            // Places the text field below the last row of keys. In the example with key 20 and
            // font height 12, textY is 110 and the field spans 107 to 124, while the last caps end
            // at 103.5.
            const double textY = middle - gameFont.height - 7;
            roundedRect(cr, margin, textY - 3, 6 * key, gameFont.height + 5, s.px(3));
            setColour(cr, 0xFFFFFF);
            cairo_fill_preserve(cr);
            setColour(cr, kPanelBorder);
            cairo_set_line_width(cr, l);
            cairo_stroke(cr);
          }));
  out.png("img/input_bot", sprite(w, bottom, kTextMatte, [&](cairo_t* cr) {
            // The frame starts far above the picture, so only its lower end shows. With top 14,
            // middle 129, bottom 8 and a line of 1 it ends at y = 7, which leaves room for the
            // border's stroke inside the 8 pixels.
            frame(cr, -(top + middle), top + middle + bottom - l);
          }));
}

}  // namespace sbart
