/*
 * Paints still pictures of three game screens from staged art, so the art can be looked at without
 * running the game. Mockups fetches pictures, image sets and fonts by name through the staged
 * callback and keeps them decoded. The screen methods then lay them out on a Canvas, which does
 * the clipping, blending, animation frames and text. Positions are worked out from the sizes of
 * the art and the screen, and later drawing covers earlier drawing, so the order of the calls is
 * part of the picture.
 */
#include "Mockup.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "FontFile.h"
#include "ImageSetFile.h"

namespace sbart {
namespace {

using sbmedia::kKeyColour;
using sbmedia::Picture;

constexpr double kSquareAlpha = 0.8;  // the game draws squares and the title panel at 0xCC

// Mixes each colour channel by itself and rounds to the nearest value: 200 over 100 at 0.8 gives
// 180. The bits above the three channels come out as 0.
uint32_t blend(uint32_t over, uint32_t under, double alpha) {
  auto ch = [&](int shift) {
    const double a = (over >> shift) & 0xFF, b = (under >> shift) & 0xFF;
    return static_cast<uint32_t>(a * alpha + b * (1 - alpha) + 0.5) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

// The image transforms the game makes copies with: 2 mirror, 3 turn 180, 5 turn 90 clockwise.
Picture transformed(const Picture& p, int transform) {
  const bool turn = transform == 5;
  // A quarter turn swaps the sides, so a 24x6 strip becomes 6x24.
  Picture out(turn ? p.height : p.width, turn ? p.width : p.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      switch (transform) {
        case 2:
          out.at(x, y) = p.at(p.width - 1 - x, y);
          break;
        case 3:
          out.at(x, y) = p.at(p.width - 1 - x, p.height - 1 - y);
          break;
        default:
          // The top left pixel of the result comes from the bottom left of the source, which makes
          // the turn clockwise. Any transform but 2 and 3 lands here, while only 5 swaps the
          // sides.
          out.at(x, y) = p.at(y, p.height - 1 - x);
          break;
      }
    }
  }
  return out;
}

// strips and measure.parts run in parallel: strip i holds the glyphs that part i describes. The
// height is taken from the first strip and used for all parts.
struct Font {
  std::vector<Picture> strips;
  sbmedia::FontMeasure measure;
  int height() const { return strips.empty() ? 0 : strips[0].height; }
};

// The frame rectangles in file are positions in atlas, so the two must come from the same staged
// name.
struct Set {
  sbmedia::ImageSetFile file;
  Picture atlas;
};

// A picture with a clip rectangle that applies to every kind of drawing. The clip starts far
// larger than a screen, so a new canvas is limited by the picture's own edges.
class Canvas {
 public:
  explicit Canvas(Picture base) : p_(std::move(base)) {}

  void draw(const Picture& image, int x, int y, double alpha = 1.0) {
    for (int j = 0; j < image.height; ++j) {
      for (int i = 0; i < image.width; ++i) {
        const uint32_t pixel = image.at(i, j);
        const int tx = x + i, ty = y + j;
        // Pixels in the key colour are transparent. The edges are tested apart from the clip,
        // since a clip may reach outside the picture, and nothing may be read or written there.
        if (pixel == kKeyColour || tx < 0 || ty < 0 || tx >= p_.width || ty >= p_.height ||
            !clipped(tx, ty))
          continue;
        p_.at(tx, ty) = alpha >= 1.0 ? pixel : blend(pixel, p_.at(tx, ty), alpha);
      }
    }
  }

  void animation(const Set& set, int index, int x, int y, int frame = 0) {
    const sbmedia::Animation& a = set.file.animations.at(static_cast<size_t>(index));
    for (const sbmedia::FramePiece& piece : sbmedia::framePieces(a, frame)) {
      const sbmedia::FrameRect& r = set.file.frames.at(static_cast<size_t>(piece.frame));
      // The piece is copied out with its key colour pixels, which draw then leaves out. Its offset
      // is added to the given point, so that point is the animation's origin and not always its
      // top left corner.
      Picture cut(r.width, r.height);
      for (int j = 0; j < r.height; ++j)
        for (int i = 0; i < r.width; ++i) cut.at(i, j) = set.atlas.at(r.x + i, r.y + j);
      draw(cut, x + piece.x, y + piece.y);
    }
  }

  // Anchor bits as the game's: 1 centre, 8 right.
  void text(const Font& font, std::u16string_view text, int x, int y, int anchor = 0) {
    // The whole text is measured first because the anchor moves its start: at x 100 with width 40,
    // centred text starts at 80 and right-aligned text at 60.
    const int width = font.measure.width(text);
    if (anchor & 1) x -= width / 2;
    if (anchor & 8) x -= width;
    for (char16_t unit : text) {
      if (unit == u' ') {
        // A space is not looked up but takes the width of the very first glyph, so the font needs
        // at least one part with one glyph.
        x += font.measure.parts[0].glyphs[0].width + font.measure.spacing();
        continue;
      }
      for (size_t part = 0; part < font.measure.parts.size(); ++part) {
        // Glyphs lie side by side in the strip in the order of the metrics, so the widths passed
        // over give the position: after widths 5 and 7 the third glyph starts at 12.
        int offset = 0;
        const sbmedia::Glyph* hit = nullptr;
        for (const sbmedia::Glyph& g : font.measure.parts[part].glyphs) {
          if (g.character == unit) {
            hit = &g;
            break;
          }
          offset += g.width;
        }
        // The first part that has the character wins. A character found in no part draws nothing
        // and takes no room.
        if (!hit) continue;
        Picture glyph(hit->width, font.height());
        for (int j = 0; j < glyph.height; ++j)
          for (int i = 0; i < glyph.width; ++i)
            glyph.at(i, j) = font.strips[part].at(offset + i, j);
        draw(glyph, x, y);
        x += hit->width + font.measure.spacing();
        break;
      }
    }
  }

  // Each call replaces the clip before it; clips do not nest, and unclip opens the whole picture
  // again.
  void clip(int x, int y, int w, int h) { clip_ = {x, y, w, h}; }
  void unclip() { clip_ = {0, 0, p_.width, p_.height}; }
  const Picture& picture() const { return p_; }

 private:
  bool clipped(int x, int y) const {
    // The right and bottom edges are outside: a clip at 10 with width 4 lets columns 10 to 13
    // through.
    return x >= clip_[0] && y >= clip_[1] && x < clip_[0] + clip_[2] && y < clip_[1] + clip_[3];
  }

  Picture p_;
  std::array<int, 4> clip_{0, 0, 1 << 20, 1 << 20};
};

// Keeps a reference to the staged callback, which must therefore outlive the object. A missing
// picture or image set throws, naming what was asked for.
class Mockups {
 public:
  Mockups(const StagedBytes& staged, int w, int h) : staged_(staged), w_(w), h_(h) {}

  std::vector<std::pair<std::string, Picture>> all() {
    std::vector<std::pair<std::string, Picture>> screens;
    screens.emplace_back("game screen (time bar)", gameScreen());
    screens.emplace_back("main menu", menuScreen());
    screens.emplace_back("name entry", keyboardScreen());
    return screens;
  }

 private:
  const Picture& image(const std::string& name) {
    auto found = images_.find(name);
    if (found != images_.end()) return found->second;
    const auto bytes = staged_(name, {".png", ".jpg"});
    if (!bytes) throw std::runtime_error("the mock screens need " + name);
    return images_[name] = sbmedia::decodePicture(*bytes).picture;
  }

  const Set& set(const std::string& name) {
    auto found = sets_.find(name);
    if (found != sets_.end()) return found->second;
    const auto bytes = staged_(name, {".bin"});
    if (!bytes) throw std::runtime_error("the mock screens need " + name);
    // The atlas is found under the set's own name and copied into the Set, so the picture is held
    // both here and in images_.
    return sets_[name] = Set{sbmedia::decodeImageSet(*bytes), image(name)};
  }

  const Font& font(const std::string& name) {
    auto found = fonts_.find(name);
    if (found != fonts_.end()) return found->second;
    Font font;
    // Parts are numbered from 0 without gaps, and the first missing metrics file ends the font. A
    // font without any part comes back empty and does not throw, but a part whose metrics exist
    // must have its picture.
    for (int part = 0; part < sbmedia::kMaxFontParts; ++part) {
      const std::string partName = name + "_" + std::to_string(part);
      const auto metrics = staged_(partName, {""});
      if (!metrics) break;
      font.measure.parts.push_back(sbmedia::decodeFontMetrics(*metrics));
      font.strips.push_back(image(partName));
    }
    return fonts_[name] = std::move(font);
  }

  int width(const std::string& setName, int animation) {
    const Set& s = set(setName);
    // Measured on frame 0, so a later frame of another size does not shift the layout.
    return sbmedia::frameBox(s.file, s.file.animations.at(static_cast<size_t>(animation)), 0).width;
  }
  int height(const std::string& setName, int animation) {
    const Set& s = set(setName);
    return sbmedia::frameBox(s.file, s.file.animations.at(static_cast<size_t>(animation)), 0)
        .height;
  }

  Picture gameScreen() {
    static const char* kBoard[] = {"........", "........", "...##...", "........",
                                   "........", "........", "........", "........"};
    const int cols = 8, rows = 8;
    const int cs = image("img/square").width, bh = image("img/border").height;
    // Centres the board and moves it 4 pixels down: on a 240x320 screen with 24-pixel squares it
    // starts at 24, 68.
    const int bx = (w_ - cols * cs) >> 1, by = ((h_ - rows * cs) >> 1) + 4;
    // Places beyond the board count as not field, just like "#", so the outer edge and the holes
    // get their borders by the same rule.
    auto field = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < cols && y < rows && kBoard[y][x] != '#';
    };
    Canvas c(image("img/back"));
    const Picture vertical = transformed(image("img/border"), 5);
    // In order: top left, top right, bottom right, bottom left. The last is mirrored and then
    // turned by 180 degrees, which amounts to a flip from top to bottom.
    const Picture corners[4] = {image("img/corner"), transformed(image("img/corner"), 2),
                                transformed(image("img/corner"), 3),
                                transformed(transformed(image("img/corner"), 2), 3)};
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < cols; ++x) {
        const int X = bx + x * cs, Y = by + y * cs;
        // A hole gets a corner piece inside itself wherever two touching sides meet field. The
        // left cell of the two-cell hole has field to the left, above and below, so it gets the
        // top left and bottom left corners.
        if (!field(x, y)) {
          const bool l = field(x - 1, y), u = field(x, y - 1), r = field(x + 1, y),
                     d = field(x, y + 1);
          const int k = corners[0].width;
          if (l && u) c.draw(corners[0], X, Y);
          if (r && u) c.draw(corners[1], X + cs - k, Y);
          if (r && d) c.draw(corners[2], X + cs - k, Y + cs - k);
          if (l && d) c.draw(corners[3], X, Y + cs - k);
          continue;
        }
        c.draw(image("img/square"), X, Y, kSquareAlpha);
        const bool top = !field(x, y - 1), left = !field(x - 1, y), bottom = !field(x, y + 1),
                   right = !field(x + 1, y);
        // Each border strip is clipped to the length of one square, so a longer border picture
        // does not run past the edge it belongs to.
        c.clip(X, Y - bh, cs, bh);
        if (top) c.draw(image("img/border"), X, Y - bh);
        c.clip(X - bh, Y, bh, cs);
        if (left) c.draw(vertical, X - bh, Y);
        c.clip(X, Y + cs, cs, bh);
        if (bottom) c.draw(image("img/border"), X, Y + cs);
        c.clip(X + cs, Y, bh, cs);
        if (right) c.draw(vertical, X + cs, Y);
        c.unclip();
        const int k = corners[0].width;
        // Two bare sides that meet leave a gap between their strips, which the corner fills
        // diagonally outside the square. On this board that happens at the four outermost squares.
        if (left && top) c.draw(corners[0], X - k, Y - k);
        if (right && top) c.draw(corners[1], X + cs, Y - k);
        if (right && bottom) c.draw(corners[2], X + cs, Y + cs);
        if (left && bottom) c.draw(corners[3], X - k, Y + cs);
      }
    }
    // The title panel, translucent like the squares.
    const int tw = w_ - 2 * cs, th = image("img/titlel").height;
    const int tx = (w_ - tw) >> 1, ty = by - ((3 * bh) >> 1) - th;
    // The panel is put together at full strength on its own canvas and blended once. Blending the
    // parts one by one would show the overlaps as darker or lighter patches.
    Canvas title(Picture(tw, th));
    title.clip(image("img/titlel").width, 0,
               tw - image("img/titler").width - image("img/titlel").width, th);
    // The middle tiles start at 0, and the clip keeps them between the two end pieces, cutting the
    // last one as needed.
    for (int x = 0; x < tw; x += image("img/titlem").width) title.draw(image("img/titlem"), x, 0);
    title.unclip();
    title.draw(image("img/titlel"), 0, 0);
    title.draw(image("img/titler"), tw - image("img/titler").width, 0);
    c.draw(title.picture(), tx, ty, kSquareAlpha);
    const std::string g = "img/Game";
    const int w71 = width(g, 71);
    // The index steps by two within five: i of 0, 1 and 2 gives animations 71, 73 and 75.
    for (int i = 0; i < 3; ++i)
      c.animation(set(g), 71 + (i * 2) % 5, tx + (w71 >> 1) + i * (w71 + 2),
                  ty + ((th - w71) >> 1));
    const Font& score = font("score");
    const int sx = tx + tw - (w71 >> 1);
    c.text(score, u"1250", sx, ty + ((th - score.height()) >> 1), 8);
    // Placed by the width of six digits and not by that of the score shown, so a shorter number
    // does not move it.
    c.animation(set(g), 69, sx - score.measure.width(u"000000") - width(g, 69),
                ty + ((th - height(g, 69)) >> 1));
    // Beads in their states.
    struct Bead {
      int x, y, animation, frame;
    };
    // Columns and rows of the board, then animation and frame: {5, 3, 27, 4} is frame 4 of
    // animation 27 in column 5, row 3. No entry lies on the hole.
    const Bead beads[] = {{1, 1, 0, 0},  {2, 1, 1, 0},  {3, 1, 1, 0},  {5, 1, 10, 0}, {0, 4, 14, 0},
                          {1, 4, 15, 0}, {2, 4, 16, 0}, {3, 4, 16, 0}, {4, 4, 16, 0}, {6, 6, 21, 0},
                          {7, 6, 28, 0}, {5, 3, 27, 4}, {2, 6, 3, 0},  {6, 2, 24, 0}, {4, 7, 32, 2},
                          {0, 7, 33, 3}, {7, 0, 7, 0},  {1, 6, 11, 2}};
    for (const Bead& b : beads)
      c.animation(set(g), b.animation, bx + b.x * cs, by + b.y * cs, b.frame);
    // Animation 76, like 39 below, is placed at the middle of a square, while the beads above are
    // placed at its top left corner.
    for (int x = 6; x <= 7; ++x)
      c.animation(set(g), 76, bx + x * cs + cs / 2, by + 3 * cs + cs / 2);
    c.animation(set(g), 39, bx + 3 * cs + cs / 2, by + 5 * cs + cs / 2);
    // The time bar at 60 %.
    const int aw = width(g, 41), bar = image("pbar_back").height;
    // The bar spans the board less an end piece on each side: 192 pixels of board and ends of 20
    // leave 152.
    const int barX = bx + aw, barW = cols * cs - 2 * aw;
    int barY = by + ((3 * bh) >> 1) + rows * cs + 1;
    // Moves the bar down by a quarter of its height only if it then still ends more than 2 pixels
    // above the screen's bottom.
    if (barY + ((5 * bar) >> 2) < h_ - 2) barY += bar >> 2;
    Canvas back(Picture(barW, bar)), fill(Picture(barW, bar));
    for (int x = 0; x < barW; x += image("pbar_back").width) back.draw(image("pbar_back"), x, 0);
    for (int x = 0; x < barW; x += image("pbar_sel").width) fill.draw(image("pbar_sel"), x, 0);
    c.draw(back.picture(), barX, barY, kSquareAlpha);
    // Each phase has four animations in a row, so phase 3 uses 52 to 55. A bar of 152 pixels is
    // filled for 91.
    const int filled = barW * 6 / 10, phase = 3;
    // The fill is built at full length and cut by the clip, so its pattern stays in place whatever
    // the share filled.
    c.clip(barX, barY, filled, bar);
    c.draw(fill.picture(), barX, barY);
    c.unclip();
    const int yb = barY + ((bar - height(g, 41 + 4 * phase)) >> 1);
    c.animation(set(g), 41 + 4 * phase, barX - aw, yb);
    c.animation(set(g), 42 + 4 * phase, barX + barW, yb);
    c.clip(barX, barY - height(g, 43), barW, bar);
    c.animation(set(g), 43 + 4 * phase, barX, barY - height(g, 43));
    c.clip(barX, barY + bar, barW, bar);
    c.animation(set(g), 40 + 4 * phase, barX, barY + bar);
    c.unclip();
    c.animation(set(g), 36, barX + filled, barY + bar);
    c.animation(set(g), 35, w_ / 5, h_ / 4, 3);
    c.animation(set(g), 35, (4 * w_) / 5, h_ / 2, 6);
    c.animation(set(g), 70, 0, 0);
    return c.picture();
  }

  void button(Canvas& c, int animation, int y, std::u16string_view text, const Font& f) {
    const std::string m = "img/Menu";
    const int bw = width(m, animation);
    const int x = (w_ - bw) / 2;
    c.animation(set(m), animation, x, y);
    // The tag marks the text area inside the button's picture. The label is centred in it both
    // ways, and without a tag the button stays blank.
    const auto tag =
        sbmedia::findTag(set(m).file.animations.at(static_cast<size_t>(animation)), 0, 0);
    if (tag)
      c.text(f, text, x + tag->x + tag->width / 2, y + tag->y + (tag->height - f.height()) / 2, 1);
  }

  Picture menuScreen() {
    Canvas c(image("img/back_menu"));
    const std::string m = "img/Menu";
    const int h3 = height(m, 3), step = h3 + h3 / 8;
    const Font& menu = font("menu");
    // The list takes five eighths of the height: at 320 that is 200 pixels, starting at 60. Rows
    // follow at one button height plus an eighth.
    const int listTop = (h_ - ((5 * h_) >> 3)) / 2;
    int y = listTop + step / 2;
    button(c, 3, y, u"", menu);
    c.text(font("menu_red"), u"Journey", w_ / 2, y + (h3 - menu.height()) / 2 - 1, 1);
    y += step;
    button(c, 1, y, u"Arcade", menu);
    y += step;
    const int bw = width(m, 3), bx = (w_ - bw) / 2;
    c.animation(set(m), 3, bx, y);
    const Picture& flag = image("lang_en");
    // Flag and word are centred as one piece, and the leading space in the word keeps them apart:
    // 16 and 50 pixels start 33 left of the middle.
    const int textWidth = flag.width + menu.measure.width(u" English");
    c.draw(flag, w_ / 2 - textWidth / 2, y + (h3 - flag.height) / 2);
    c.text(menu, u" English", w_ / 2 - textWidth / 2 + flag.width, y + (h3 - menu.height()) / 2);
    c.animation(set(m), 11, bx - width(m, 11), y + (h3 - height(m, 11)) / 2);
    c.animation(set(m), 12, bx + bw, y + (h3 - height(m, 12)) / 2);
    y += step;
    button(c, 5, y, u"Sound volume", menu);
    const auto track = sbmedia::findTag(set(m).file.animations.at(5), 0, 0);
    if (track) {
      // The tag doubles as the slider's track. Segments are laid over its full width and clipped
      // at five eighths, so a track of 80 pixels shows 50 filled.
      c.clip(bx + track->x, y + track->y, track->width * 5 / 8, track->height);
      for (int x = 0; x < track->width; x += width(m, 6))
        c.animation(set(m), 6, bx + track->x + x, y + track->y);
      c.unclip();
      // Written again because the segments were drawn over the label that button had put there.
      c.text(menu, u"Sound volume", w_ / 2, y + track->y, 1);
    }
    y += step;
    button(c, 3, y, u"High scores", menu);
    y += step;
    button(c, 2, y, u"Help", menu);
    // One ornament ends where the list area begins and the other starts where it ends, so neither
    // takes room from the rows.
    c.animation(set(m), 9, (w_ - width(m, 9)) / 2, listTop - height(m, 9));
    c.animation(set(m), 10, (w_ - width(m, 10)) / 2, listTop + ((5 * h_) >> 3));
    const int lw = width(m, 0), lh = height(m, 0);
    // Both bottom buttons use animation 0 and the same tag, so the right label differs from the
    // left one only by the button's own offset.
    const auto tag = sbmedia::findTag(set(m).file.animations.at(0), 0, 0);
    c.animation(set(m), 0, 0, h_ - lh);
    c.animation(set(m), 0, w_ - lw, h_ - lh);
    if (tag) {
      c.text(menu, u"OK", tag->x + tag->width / 2, h_ - lh + tag->y, 1);
      c.text(menu, u"Exit", w_ - lw + tag->x + tag->width / 2, h_ - lh + tag->y, 1);
    }
    return c.picture();
  }

  Picture keyboardScreen() {
    Canvas c(image("img/back_menu"));
    const Font& f = font("game");
    const Picture& top = image("img/input_top");
    const Picture& middle = image("img/input_midd");
    const Picture& bottom = image("img/input_bot");
    const int panelTop = (h_ - top.height - middle.height - bottom.height) >> 1;
    c.draw(top, (w_ >> 1) - (top.width >> 1), panelTop);
    c.draw(middle, (w_ >> 1) - (middle.width >> 1), panelTop + top.height);
    c.draw(bottom, (w_ >> 1) - (bottom.width >> 1), panelTop + top.height + middle.height);
    // Keys are square and sized by the widest label with spaces around it, so changing the font
    // changes the whole grid.
    const int key = f.measure.width(u" OK ") + 4;
    const int gridLeft = (w_ - 6 * key) >> 1, gridTop = panelTop + top.height;
    const std::u16string alphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ- ";
    // Six keys to a row make five rows. Indexes 0 to 27 are the letters, the dash and the space,
    // 28 is OK and 29 the arrow; index 8 is I, in column 2 of row 1.
    for (int i = 0; i < 30; ++i) {
      const std::u16string label =
          i < 28 ? alphabet.substr(static_cast<size_t>(i), 1) : (i == 28 ? u"OK" : u"<-");
      const int x = gridLeft + (i % 6) * key, y = gridTop + (i / 6) * key;
      c.text(f, label, x + (key - f.measure.width(label)) / 2 + 2, y + (key - f.height()) / 2 + 4);
    }
    const int textTop = panelTop + top.height + middle.height - f.height() - 3;
    c.text(f, u"SUNNY_", gridLeft + 5, textTop - 4);
    return c.picture();
  }

  const StagedBytes& staged_;
  int w_, h_;
  // The getters hand out references into these maps and the screens hold them while loading more.
  // Entries of a std::map stay where they are on insertion, which an unordered flat container
  // would not promise.
  std::map<std::string, Picture> images_;
  std::map<std::string, Set> sets_;
  std::map<std::string, Font> fonts_;
};

}  // namespace

std::vector<std::pair<std::string, sbmedia::Picture>> mockScreens(const StagedBytes& staged,
                                                                  int width, int height) {
  // The loaded art lives only for this call; the pictures returned are copies and do not depend on
  // it.
  return Mockups(staged, width, height).all();
}

}  // namespace sbart
