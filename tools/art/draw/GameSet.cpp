/*
 * Draws the pictures and animations of the image set written as img/Game, with sizes scaled from
 * the layout of one resolution. Each drawing method paints small cairo sketches, turns them into
 * frames through the shared ImageSetBuilder, and stores one or more animations under fixed index
 * constants. Frames are indices into the builder, so animations can reuse a picture at different
 * offsets and times. The atlas is written last, once the drawing methods have filled their slots,
 * because the builder refuses to write a set with an animation missing.
 */
#include "GameSet.h"

#include <algorithm>
#include <cmath>

#include "Beads.h"
#include "Palette.h"
#include "Sprite.h"

namespace sbart {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Animation indices of the set.
constexpr int kStatesPerColour = 7;
// Offsets within one colour's run of seven, added to colour * kStatesPerColour: the selected state
// of colour 3 is 3 * 7 + 6 = 27.
constexpr int kPlain = 0, kMood1 = 1, kMood2 = 2, kSeed = 3, kAppear = 4, kVanish = 5,
              kSelected = 6;
// Follows the bead block directly: 5 colours * 7 states fill 0 to 34. Another colour or state
// would shift this index and every one after it.
constexpr int kDecoration = 35;
constexpr int kRunnerMiddle = 36, kRunnerFirst = 37, kRunnerLast = 38;
constexpr int kCursor = 39;
constexpr int kBarFrames = 40;     // + 4 x phase: bottom edge, left end, right end, top edge
// Seven phases of four slots fill 40 to 67, which ends just before kBlocksIcon; an eighth phase
// would overwrite the icons from 68 on.
constexpr int kBarPhaseCount = 7;  // phases 0 to 6
constexpr int kBlocksIcon = 68, kLinesIcon = 69;
constexpr int kMenuButton = 70;
constexpr int kNextIcons = 71;
constexpr int kRouteDot = 76;
constexpr int kGoalBlocks = 77, kGoalLine3 = 78;

// Leaves room around the bead, so that the 1.08 overshoot of the appear and vanish animations
// still fits: 0.84 * 1.08 is about 0.91 of the cell.
constexpr double kBeadShare = 0.84;  // of the cell
constexpr int kAtlasWidth = 256;     // design pixels

// Indexed by phase, from red at 0 through orange and yellow to green at 6.
const uint32_t kPhaseColours[kBarPhaseCount] = {0xD9442E, 0xE46A2A, 0xEE9424, 0xF4BE1E,
                                                0xCCC628, 0x94C03A, 0x56B448};

class GameSet {
 public:
  // The indices set in this class run from 0 to 80 without a gap. The count given here has to
  // match them, since a slot that is never set makes the final write raise.
  GameSet(const Screen& screen) : s_(screen), set_(kGameAnimations) {}

  void draw(const Output& output) {
    for (int colour = 0; colour < kColours; ++colour) drawColour(colour);
    drawDecoration();
    drawRunners();
    drawCursor();
    drawBar();
    drawRuleIcons();
    drawMenuButton();
    drawNextIcons();
    drawRouteDot();
    drawGoalIcons();
    set_.write(output, "img/Game", s_.px(kAtlasWidth));
  }

 private:
  int cell() const { return s_.layout.cell; }
  // Outlines scale with the design but never drop below one pixel: a 12-pixel cell has u = 0.5 and
  // still gets a line of 1.
  double line() const { return std::max(1.0, s_.u); }

  // Returns the frame of a bead drawn in a sprite as large as the whole cell, whatever its share,
  // so different sizes stay centred without piece offsets. A positive dy moves the bead down.
  // Asking again for an identical bead gives the same frame index, not another copy.
  int bead(int colour, double share, Mood mood, double dy = 0) {
    const int c = cell();
    return set_.frame(sprite(c, c, kBoardMatte, [&](cairo_t* cr) {
      drawBead(cr, colour, c / 2.0, c / 2.0 + dy, c * kBeadShare * share, line(), mood);
    }));
  }

  void drawColour(int colour) {
    const int base = colour * kStatesPerColour;
    const int c = cell();
    set_.set(base + kPlain, still(bead(colour, 1.0, Mood::kCalm)));
    set_.set(base + kMood1, still(bead(colour, 1.0, Mood::kHappy)));
    set_.set(base + kMood2, still(bead(colour, 1.0, Mood::kBeaming)));
    set_.set(base + kSeed, still(bead(colour, 0.42, Mood::kNone)));

    std::vector<Step> appear;
    // The bead grows past its size and settles back, with no face while it is below 0.7. The last
    // step is the same picture as the plain state, so the two share a frame. Five steps held for
    // two paints each last ten paints.
    for (double share : {0.3, 0.55, 0.8, 1.08, 1.0})
      appear.push_back({{piece(bead(colour, share, share < 0.7 ? Mood::kNone : Mood::kCalm))}, 2});
    set_.set(base + kAppear, animate(appear));

    std::vector<Step> vanish;
    const double shares[] = {1.08, 0.85, 0.6, 0.35, 0.0};
    for (int i = 0; i < 5; ++i) {
      const double share = shares[i];
      const int frame = set_.frame(sprite(c, c, kBoardMatte, [&](cairo_t* cr) {
        // The last share is 0, so that frame shows sparkles only.
        if (share > 0)
          drawBead(cr, colour, c / 2.0, c / 2.0, c * kBeadShare * share, line(), Mood::kBeaming);
        // The four sparkles start on the diagonals, then move outwards, turn by 0.2 radians per
        // step and shrink: from step 0 to step 4 their distance grows from 0.18 to 0.46 of the
        // cell while their size falls from 0.36 to 0.16.
        const double spread = c * (0.18 + 0.07 * i);
        for (int k = 0; k < 4; ++k) {
          const double a = kPi / 4 + k * kPi / 2 + i * 0.2;
          drawSparkle(cr, c / 2.0 + spread * std::cos(a), c / 2.0 + spread * std::sin(a),
                      c * (0.36 - 0.05 * i), 0xFFF3A0);
        }
      }));
      vanish.push_back({{piece(frame)}, 2});
    }
    set_.set(base + kVanish, animate(vanish));

    // Selected: the bead hops on its shadow.
    const int shadow = set_.frame(sprite(c, s_.px(5), kBoardMatte, [&](cairo_t* cr) {
      drawShadow(cr, c / 2.0, s_.px(5) / 2.0, c * 0.55, s_.px(4));
    }));
    // One raised, excited bead serves the whole hop; only its piece offset changes, so the
    // animation needs just two frames per colour.
    const int lifted = bead(colour, 0.95, Mood::kExcited, -s_.u);
    std::vector<Step> hop;
    // The shadow stays at the bottom of the cell (y = 19 for a 24-pixel cell) while the bead rises
    // up to three design pixels. The doubled 3.0 holds it at the top for four paints.
    for (double rise : {0.0, 1.0, 2.0, 3.0, 3.0, 2.0, 1.0, 0.0})
      hop.push_back({{piece(shadow, 0, c - s_.px(5)), piece(lifted, 0, -s_.px(rise))}, 2});
    set_.set(base + kSelected, animate(hop));
  }

  void drawDecoration() {
    const int d = s_.px(12);
    std::vector<Step> steps;
    for (int i = 0; i < 6; ++i) {
      const int frame = set_.frame(sprite(d, d, 0xF3E2BE, [&](cairo_t* cr) {
        const double cx = d / 2.0, r = d / 2.0 - 0.5;
        for (int p = 0; p < 8; ++p) {
          // Petals are 45 degrees apart and each of the six frames turns them by 7.5, so a seventh
          // step would look like the first and the loop closes without a jump. Changing the frame
          // count means changing this divisor too.
          const double a = p * kPi / 4 + i * kPi / 24;
          cairo_save(cr);
          cairo_translate(cr, cx + r * 0.5 * std::cos(a), cx + r * 0.5 * std::sin(a));
          cairo_rotate(cr, a);
          cairo_scale(cr, r * 0.5, r * 0.22);
          cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
          // The petal's scaling is undone before the path is stroked, otherwise the outline would
          // be stretched along with the ellipse. Cairo keeps the path across a restore.
          cairo_restore(cr);
        }
        setColour(cr, 0xFFFDF4);
        cairo_fill_preserve(cr);
        setColour(cr, 0xC89A4A);
        cairo_set_line_width(cr, std::max(0.8, s_.u * 0.6));
        cairo_stroke(cr);
        cairo_arc(cr, cx, cx, r * 0.3, 0, 2 * kPi);
        const PatternPtr shade = ballShade(cx, cx, r * 0.3, 0xF6B51E);
        fillWith(cr, shade);
      }));
      steps.push_back({{piece(frame)}, 2});
    }
    set_.set(kDecoration, animate(steps));
  }

  // Only the rays follow `turn`; the disc and the face stay upright. Mood 0 is paler with closed
  // eyes, 1 has open eyes, and 2 adds a wider mouth.
  int sun(int size, int turn, int mood) {
    return set_.frame(sprite(size, size, kBarMatte, [&](cairo_t* cr) {
      const double c = size / 2.0;
      starPath(cr, c, c, c - 0.5, c * 0.62, 8, turn * kPi / 32);
      setColour(cr, mood == 0 ? 0xF2C870 : 0xFFB21E);
      cairo_fill_preserve(cr);
      setColour(cr, 0xB0600A);
      cairo_set_line_width(cr, line() * 0.8);
      cairo_stroke(cr);
      cairo_arc(cr, c, c, c * 0.55, 0, 2 * kPi);
      const PatternPtr shade = ballShade(c, c, c * 0.55, mood == 0 ? 0xF6D27A : 0xFFD23A);
      cairo_set_source(cr, shade.get());
      cairo_fill_preserve(cr);
      setColour(cr, 0xB0600A);
      cairo_stroke(cr);
      const double e = size * 0.12;
      setColour(cr, kInk);
      cairo_set_line_width(cr, line() * 0.8);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      if (mood == 0) {  // sleepy
        cairo_move_to(cr, c - e * 1.6, c - e * 0.2);
        cairo_line_to(cr, c - e * 0.5, c - e * 0.2);
        cairo_move_to(cr, c + e * 0.5, c - e * 0.2);
        cairo_line_to(cr, c + e * 1.6, c - e * 0.2);
        cairo_stroke(cr);
      } else {
        // The second arc is joined to the first by a straight line, which encloses no area and so
        // leaves no mark when filled.
        cairo_arc(cr, c - e, c - e * 0.4, e * 0.45, 0, 2 * kPi);
        cairo_arc(cr, c + e, c - e * 0.4, e * 0.45, 0, 2 * kPi);
        cairo_fill(cr);
      }
      // Cairo's y axis points down, so angles from 0.15 to 0.85 pi pass through the bottom of the
      // circle and give a smile.
      cairo_arc(cr, c, c + e * 0.4, e * (mood == 2 ? 1.3 : 0.9), kPi * 0.15, kPi * 0.85);
      cairo_stroke(cr);
    }));
  }

  void drawRunners() {
    const int d = s_.layout.bar + s_.layout.barEdge;
    // The offsets place the sun's centre half a bar above the animation's origin: with a bar of 10
    // and an edge of 2, the 12-pixel sun covers y from -11 to 1.
    const int x = -d / 2;
    const int y = -(s_.layout.bar / 2) - d / 2;
    // Listed by mood from sleepy to happiest, which is not the numeric order of the indices: mood
    // 1 goes to kRunnerMiddle, the lowest of the three.
    const int runners[] = {kRunnerFirst, kRunnerMiddle, kRunnerLast};
    for (int mood = 0; mood < 3; ++mood) {
      std::vector<Step> steps;
      for (int turn = 0; turn < 4; ++turn) steps.push_back({{piece(sun(d, turn, mood), x, y)}, 3});
      set_.set(runners[mood], animate(steps));
    }
  }

  void drawCursor() {
    const int c = cell();
    const int k = s_.px(8);
    const double t = 2.5 * s_.u;
    const int half = c / 2;
    const int out = s_.px(1);
    // Corner positions relative to the cell's centre, in the order the loop decodes: odd entries
    // are right, the last two bottom. With a 24-pixel cell the bracket runs from -13 to 13, one
    // pixel outside the cell on each side.
    const int at[4][2] = {{-half - out, -half - out},
                          {half + out - k, -half - out},
                          {-half - out, half + out - k},
                          {half + out - k, half + out - k}};
    std::vector<sbmedia::FramePiece> pieces;
    for (int corner = 0; corner < 4; ++corner) {
      const bool right = corner % 2 == 1, bottom = corner >= 2;
      const int frame = set_.frame(sprite(k, k, kBoardMatte, [&](cairo_t* cr) {
        cairo_save(cr);
        // Only the top left corner is described; the others mirror it within the k-pixel square.
        if (right) {
          cairo_translate(cr, k, 0);
          cairo_scale(cr, -1, 1);
        }
        if (bottom) {
          cairo_translate(cr, 0, k);
          cairo_scale(cr, 1, -1);
        }
        const double m = 0.75 * s_.u;
        cairo_move_to(cr, m, k - m);
        cairo_line_to(cr, m, m + t);
        cairo_arc(cr, m + t, m + t, t, kPi, 1.5 * kPi);
        cairo_line_to(cr, k - m, m);
        cairo_line_to(cr, k - m, m + t);
        cairo_line_to(cr, m + t + 0.01, m + t);
        cairo_line_to(cr, m + t, k - m);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColour(cr, 0xFF7A10);
        cairo_fill_preserve(cr);
        setColour(cr, 0x5A2600);
        cairo_set_line_width(cr, line() * 0.9);
        cairo_stroke(cr);
      }));
      pieces.push_back(piece(frame, at[corner][0], at[corner][1]));
    }
    set_.set(kCursor, animate({Step{pieces}}));
  }

  void drawBar() {
    const int e = s_.layout.barEdge;
    const int w = s_.layout.barEnd;
    const int h = s_.layout.bar + 2 * e;
    const int tile = s_.px(48);
    // Rounded up so that the strip reaches the right border: a width of 240 takes 5 tiles of 48, a
    // width of 250 takes 6, the last one running over.
    const int tiles = (s_.width() + tile - 1) / tile;
    for (int p = 0; p < kBarPhaseCount; ++p) {
      const uint32_t colour = kPhaseColours[p];
      auto edge = [&](bool top) {
        return set_.frame(solid(tile, e, colour, [&](cairo_t* cr) {
          cairo_rectangle(cr, 0, 0, tile, e);
          // Both edges reach the plain phase colour on their inner side, the top one fading from
          // light and the bottom one to dark.
          const PatternPtr shade = top ? verticalShade(0, e, lighter(colour, 0.55), colour)
                                       : verticalShade(0, e, colour, darker(colour, 0.3));
          fillWith(cr, shade);
        }));
      };
      auto end = [&](bool left) {
        return set_.frame(sprite(w, h, kBarMatte, [&](cairo_t* cr) {
          // The shape is twice as wide as the sprite and hangs over one side, so only the outer
          // corners show as round. For w = 6 the left end spans 0.5 to 12, and its far corners
          // start to curve at 6, just past the sprite.
          roundedRect(cr, left ? 0.5 : -w, 0.5, 2 * w - 0.5, h - 1, w);
          const PatternPtr shade = verticalShade(0, h, lighter(colour, 0.55), darker(colour, 0.3));
          cairo_set_source(cr, shade.get());
          cairo_fill_preserve(cr);
          setColour(cr, darker(colour, 0.5));
          cairo_set_line_width(cr, line() * 0.8);
          cairo_stroke(cr);
        }));
      };
      auto strip = [&](int frame) {
        std::vector<sbmedia::FramePiece> pieces;
        for (int i = 0; i < tiles; ++i) pieces.push_back(piece(frame, i * tile, 0));
        return animate({Step{pieces}});
      };
      set_.set(kBarFrames + 4 * p, strip(edge(false)));
      set_.set(kBarFrames + 4 * p + 1, still(end(true)));
      set_.set(kBarFrames + 4 * p + 2, still(end(false)));
      set_.set(kBarFrames + 4 * p + 3, strip(edge(true)));
    }
  }

  void drawRuleIcons() {
    const int r = s_.layout.ruleIcon;
    const double l = line() * 0.8;
    set_.set(kBlocksIcon, still(set_.frame(sprite(r, r, kPanelMatte, [&](cairo_t* cr) {
               // Each square is one pixel smaller than its pitch, which leaves a gap for the
               // outlines: r = 13 gives a pitch of 6 and squares from 1 to 6 and from 7 to 12.
               const double q = (r - 1.0) / 2;
               for (int i = 0; i < 4; ++i) {
                 roundedRect(cr, 0.5 + (i % 2) * q + 0.5, 0.5 + (i / 2) * q + 0.5, q - 1, q - 1,
                             q * 0.3);
               }
               const PatternPtr shade = verticalShade(0, r, 0xFFD060, 0xE07A18);
               cairo_set_source(cr, shade.get());
               cairo_fill_preserve(cr);
               setColour(cr, 0x6A3000);
               cairo_set_line_width(cr, l);
               cairo_stroke(cr);
             }))));
    set_.set(kLinesIcon, still(set_.frame(sprite(r, r, kPanelMatte, [&](cairo_t* cr) {
               const double d = r / 3.0;
               // The rod is drawn first so that the balls cover it, leaving it visible only
               // between them.
               cairo_move_to(cr, d / 2, r / 2.0);
               cairo_line_to(cr, r - d / 2, r / 2.0);
               setColour(cr, 0x6A3000);
               cairo_set_line_width(cr, l * 1.2);
               cairo_stroke(cr);
               for (int i = 0; i < 3; ++i) {
                 // Without a new sub-path cairo would link each ball to the next with a line, and
                 // the stroke would show it.
                 cairo_new_sub_path(cr);
                 cairo_arc(cr, d / 2 + i * d, r / 2.0, d / 2 - l / 2, 0, 2 * kPi);
               }
               const PatternPtr shade =
                   verticalShade(r / 2.0 - d / 2, r / 2.0 + d / 2, 0xFFD060, 0xE07A18);
               cairo_set_source(cr, shade.get());
               cairo_fill_preserve(cr);
               setColour(cr, 0x6A3000);
               cairo_set_line_width(cr, l);
               cairo_stroke(cr);
             }))));
  }

  void drawMenuButton() {
    const int m = s_.layout.menuButton;
    set_.set(kMenuButton, still(set_.frame(sprite(m, m, kSkyMatte, [&](cairo_t* cr) {
               const double c = m / 2.0;
               // The radius is a full line short of the edge, so the stroke, half of which falls
               // outside the path, is not cut off.
               cairo_arc(cr, c, c, c - line(), 0, 2 * kPi);
               const PatternPtr shade = ballShade(c, c, c, 0xF08A22);
               cairo_set_source(cr, shade.get());
               cairo_fill_preserve(cr);
               setColour(cr, 0x6A2E00);
               cairo_set_line_width(cr, line());
               cairo_stroke(cr);
               // Two upright bars, the pause sign; the gap between them equals their width, 0.14
               // of the button.
               for (double side : {-1.0, 1.0})
                 roundedRect(cr, c + side * m * 0.14 - m * 0.07, c - m * 0.22, m * 0.14, m * 0.44,
                             m * 0.05);
               setColour(cr, kCream);
               cairo_fill(cr);
             }))));
  }

  void drawNextIcons() {
    const int i = s_.layout.icon;
    for (int colour = 0; colour < kColours; ++colour) {
      set_.set(kNextIcons + colour, still(set_.frame(sprite(i, i, kPanelMatte, [&](cairo_t* cr) {
                 drawBead(cr, colour, i / 2.0, i / 2.0, i * 0.95, line() * 0.8, Mood::kNone);
               }))));
    }
  }

  // The negative offsets centre the dot on the animation's origin: a 7-pixel dot covers -3 to 3.
  void drawRouteDot() {
    const int d = s_.px(7);
    set_.set(kRouteDot, still(set_.frame(sprite(d, d, kBoardMatte,
                                                [&](cairo_t* cr) {
                                                  cairo_arc(cr, d / 2.0, d / 2.0,
                                                            d / 2.0 - line() * 0.6, 0, 2 * kPi);
                                                  const PatternPtr shade = ballShade(
                                                      d / 2.0, d / 2.0, d / 2.0, 0xFFB020);
                                                  cairo_set_source(cr, shade.get());
                                                  cairo_fill_preserve(cr);
                                                  setColour(cr, 0x7A3A00);
                                                  cairo_set_line_width(cr, line() * 0.8);
                                                  cairo_stroke(cr);
                                                })),
                              -(d / 2), -(d / 2)));
  }

  int iconBead(int colour, Mood mood, double share) {
    // Has to equal the pitch in drawGoalIcons, so that neighbouring beads meet without
    // overlapping.
    const int b = s_.px(13);
    return set_.frame(sprite(b, b, kTextMatte, [&](cairo_t* cr) {
      drawBead(cr, colour, b / 2.0, b / 2.0, b * 0.9 * share, line() * 0.8, mood);
    }));
  }

  void drawGoalIcons() {
    const int pitch = s_.px(13);
    const int calmGreen = iconBead(2, Mood::kCalm, 0.92),
              happyGreen = iconBead(2, Mood::kBeaming, 1.0);
    std::vector<Step> block;
    // All four beads swell and beam together on the second beat, each beat lasting eight paints.
    for (int beat = 0; beat < 2; ++beat) {
      std::vector<sbmedia::FramePiece> pieces;
      for (int k = 0; k < 4; ++k)
        pieces.push_back(piece(beat ? happyGreen : calmGreen, (k % 2) * pitch, (k / 2) * pitch));
      block.push_back({pieces, 8});
    }
    set_.set(kGoalBlocks, animate(block));
    const int calmRed = iconBead(0, Mood::kCalm, 0.92), happyRed = iconBead(0, Mood::kBeaming, 1.0);
    for (int length = 3; length <= 5; ++length) {
      std::vector<Step> steps;
      // The happy bead travels along the line, and the two extra steps match no bead, which makes
      // a pause before the next run. A line of 3 has 5 steps, or 20 paints.
      for (int lit = 0; lit < length + 2; ++lit) {
        std::vector<sbmedia::FramePiece> pieces;
        for (int k = 0; k < length; ++k)
          pieces.push_back(piece(k == lit ? happyRed : calmRed, k * pitch, 0));
        steps.push_back({pieces, 4});
      }
      // Lengths 3, 4 and 5 take indices 78, 79 and 80, the end of the set.
      set_.set(kGoalLine3 + length - 3, animate(steps));
    }
  }

  // Held by reference, so the screen must outlive this object; drawGameSet meets this with a
  // temporary that ends with its one statement.
  const Screen& s_;
  ImageSetBuilder set_;
};

}  // namespace

void drawGameSet(const Screen& screen, const Output& output) {
  GameSet(screen).draw(output);
}

}  // namespace sbart
