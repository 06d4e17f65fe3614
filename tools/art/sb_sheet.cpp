// Renders what a staging folder holds for one resolution onto one contact sheet, so that the
// art can be reviewed at a glance: every picture of the manifest, every frame of every
// animation of the image sets (pieces composed as the game places them), and every font with
// all its glyphs.
//   sb_sheet --manifest M --staging DIR --fonts DIR --resolution 240x320 --scale 2 --out F.png
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Cairo.h"
#include "DataStream.h"
#include "FontFile.h"
#include "ImageSetFile.h"
#include "Manifest.h"
#include "Mockup.h"
#include "Picture.h"
#include "SourceError.h"
#include "Typeface.h"

namespace {

namespace fs = std::filesystem;
using namespace sbart;

constexpr int kSheetWidth = 1000;
constexpr int kMargin = 12;
constexpr int kGap = 10;
constexpr double kCaptionSize = 11;
// Room kept above each picture for its caption. The caption's baseline lies 11 pixels down, which
// leaves 4 pixels for descenders before the picture starts.
constexpr int kCaptionHeight = 15;
constexpr double kHeadingSize = 18;
// Side of a checkerboard square in sheet pixels; the --scale factor does not change it.
constexpr int kChecker = 4;
constexpr uint32_t kSheetColour = 0x5A6470;  // a cool grey that no picture of the game uses
constexpr uint32_t kCaptionColour = 0xF0F0F0;
constexpr const char* kCaptionFace = "DejaVuSans.ttf";
constexpr int kGlyphsPerRow = 32;

struct Arguments {
  std::string manifest, staging, fonts, resolution, out;
  int scale = 1;
};

// Reads option and value in pairs. The scale may be left out and is raised to at least 1, so
// "--scale 0" shows the art at its own size; a value that is no number makes std::stoi throw,
// which main reports.
Arguments parse(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string word = argv[i], value = argv[i + 1];
    if (word == "--manifest")
      a.manifest = value;
    else if (word == "--staging")
      a.staging = value;
    else if (word == "--fonts")
      a.fonts = value;
    else if (word == "--resolution")
      a.resolution = value;
    else if (word == "--scale")
      a.scale = std::max(1, std::stoi(value));
    else if (word == "--out")
      a.out = value;
    else
      throw std::runtime_error("unknown option " + word);
  }
  if (a.manifest.empty() || a.staging.empty() || a.fonts.empty() || a.resolution.empty() ||
      a.out.empty())
    throw std::runtime_error(
        "usage: sb_sheet --manifest M --staging DIR --fonts DIR --resolution WxH [--scale N] "
        "--out F.png");
  return a;
}

// A rendered tile with its caption, placed by the flow layout.
struct Tile {
  std::string caption;
  SurfacePtr surface;  // already scaled
  // Size on the sheet, after scaling and without the caption.
  int width = 0, height = 0;
};

// Finds staged files by name without extension. The resolution's own folder is searched before the
// common one, so a file there hides its namesake in "common".
class Staging {
 public:
  Staging(const std::string& root, const std::string& resolution)
      : folders_{fs::path(root) / resolution, fs::path(root) / "common"} {}

  // The folder counts before the extension: with {".png", ".jpg"}, a .jpg in the resolution's
  // folder wins over a .png in "common".
  std::optional<fs::path> find(const std::string& name,
                               const std::vector<std::string>& exts) const {
    for (const fs::path& folder : folders_) {
      for (const std::string& ext : exts) {
        const fs::path candidate = folder / (name + ext);
        if (fs::is_regular_file(candidate)) return candidate;
      }
    }
    return std::nullopt;
  }

  std::optional<std::vector<uint8_t>> bytes(const std::string& name,
                                            const std::vector<std::string>& exts) const {
    const auto path = find(name, exts);
    if (!path) return std::nullopt;
    return sbtools::readFileBytes(path->string());
  }

  // Empty when there is no such file. A file that exists but cannot be decoded raises
  // std::runtime_error instead and ends the run.
  std::optional<sbmedia::Picture> picture(const std::string& name) const {
    const auto path = find(name, {".png", ".jpg"});
    if (!path) return std::nullopt;
    return sbmedia::decodePicture(sbtools::readFileBytes(path->string())).picture;
  }

  std::vector<std::string> languageImages() const {
    std::vector<std::string> names;
    for (const fs::path& folder : folders_) {
      // directory_iterator throws on a folder that does not exist, so such a folder is passed over
      // here.
      if (!fs::is_directory(folder)) continue;
      for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string stem = entry.path().stem().string();
        if (stem.starts_with("lang_")) names.push_back(stem);
      }
    }
    // Directory order is unspecified; sorting keeps the sheet's order stable between runs.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::vector<fs::path> folders_;
};

// Works in two phases. heading() and add() just record items and move the cursor (x_, y_), because
// the sheet's height is unknown until the last one is placed; write() then creates the surface and
// draws them all. The arguments are held by reference and must outlive the sheet.
class Sheet {
 public:
  Sheet(const Arguments& args)
      : args_(args), caption_((fs::path(args.fonts) / kCaptionFace).string()) {}

  // Closes the open row first, so that the heading starts below its tallest tile. On a fresh sheet
  // y_ goes from 12 to 22 for the heading and on to 50 for the first row.
  void heading(const std::string& text) {
    flushRow();
    y_ += kGap;
    items_.push_back({text, y_, true});
    y_ += static_cast<int>(kHeadingSize) + kGap;
  }

  // Scales the picture into a surface of its own at once, so the caller's picture is no longer
  // needed when write() runs.
  void add(const std::string& caption, const sbmedia::Picture& picture) {
    const int s = args_.scale;
    Tile tile;
    tile.caption = caption;
    tile.width = picture.width * s;
    tile.height = picture.height * s;
    const SurfacePtr source = surfaceOf(picture);
    tile.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile.width, tile.height));
    ContextPtr cr(cairo_create(tile.surface.get()));
    cairo_scale(cr.get(), s, s);
    cairo_set_source_surface(cr.get(), source.get(), 0, 0);
    // The filter belongs to the source pattern, so it has to be set after the source surface.
    // Nearest-neighbour sampling turns each pixel into a sharp square instead of a blur.
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
    cairo_paint(cr.get());
    place(std::move(tile));
  }

  void write() {
    // The open row's height is not in y_ yet; without this the last row would fall below the
    // sheet's end.
    flushRow();
    const int height = y_ + kMargin;
    Sketch sheet(kSheetWidth, height);
    cairo_t* cr = sheet.cr();
    setColour(cr, kSheetColour);
    cairo_paint(cr);
    for (const Item& item : items_) {
      if (item.heading) {
        text(cr, item.text, kMargin, item.y + kHeadingSize, kHeadingSize);
        continue;
      }
      const Tile& tile = tiles_[item.tile];
      text(cr, tile.caption, item.x, item.y + kCaptionSize, kCaptionSize);
      // Drawn before the picture so that it shows through the transparent pixels.
      checker(cr, item.x, item.y + kCaptionHeight, tile.width, tile.height);
      cairo_set_source_surface(cr, tile.surface.get(), item.x, item.y + kCaptionHeight);
      cairo_paint(cr);
    }
    const sbmedia::Picture picture = sheet.opaque(kSheetColour);
    sbtools::writeFileBytes(args_.out, sbmedia::encodePng(picture));
  }

 private:
  // A heading uses `text` and `y`; a tile uses `x`, `y` and `tile`, an index into tiles_, and
  // takes its caption from there.
  struct Item {
    std::string text;
    int y = 0;
    bool heading = false;
    int x = 0;
    size_t tile = 0;
  };

  // Puts the tile to the right of the last one, or on a new row when it would pass the right
  // margin at 988: at x 700, a width of 300 wraps. A tile too wide for the sheet stays on the row
  // it opens, since wrapping again would gain nothing.
  void place(Tile tile) {
    // A long caption over a small picture widens the slot, so that captions do not run into each
    // other.
    const int w = std::max(tile.width, captionWidth(tile.caption));
    if (x_ + w > kSheetWidth - kMargin && x_ > kMargin) flushRow();
    Item item;
    item.x = x_;
    item.y = y_;
    // The tile is appended below, so the size before that is its index.
    item.tile = tiles_.size();
    items_.push_back(item);
    rowHeight_ = std::max(rowHeight_, tile.height + kCaptionHeight);
    x_ += w + kGap;
    tiles_.push_back(std::move(tile));
  }

  // Moves down by the tallest tile of the row plus the gap. With an empty row the height is 0 and
  // y_ stays, so calling it twice in a row does no harm.
  void flushRow() {
    if (rowHeight_ > 0) y_ += rowHeight_ + kGap;
    rowHeight_ = 0;
    x_ = kMargin;
  }

  // The cast drops the fraction of the advance; the 2 extra pixels make up for it. Each byte is
  // taken as one character, which fits ASCII captions.
  int captionWidth(const std::string& text) const {
    return static_cast<int>(
               caption_.advance(std::u32string(text.begin(), text.end()), kCaptionSize)) +
           2;
  }

  void text(cairo_t* cr, const std::string& s, double x, double baseline, double size) const {
    // Clears what earlier drawing may have left in the path, which the fill would otherwise paint
    // too.
    cairo_new_path(cr);
    caption_.addTextPath(cr, std::u32string(s.begin(), s.end()), x, baseline, size);
    setColour(cr, kCaptionColour);
    cairo_fill(cr);
  }

  // Transparent pixels show as a light checkerboard.
  static void checker(cairo_t* cr, int x, int y, int w, int h) {
    // Squares at the right and bottom edges are cut to the tile: a width of 10 gives columns of 4,
    // 4 and 2 pixels.
    for (int j = 0; j * kChecker < h; ++j) {
      for (int i = 0; i * kChecker < w; ++i) {
        setColour(cr, (i + j) % 2 ? 0xD8D8D8 : 0xB8B8B8);
        cairo_rectangle(cr, x + i * kChecker, y + j * kChecker,
                        std::min(kChecker, w - i * kChecker), std::min(kChecker, h - j * kChecker));
        cairo_fill(cr);
      }
    }
  }

  const Arguments& args_;
  Typeface caption_;
  std::vector<Tile> tiles_;
  std::vector<Item> items_;
  int x_ = kMargin, y_ = kMargin, rowHeight_ = 0;
};

// One animation frame composed from its pieces over its box (conditions ignored: all shown).
sbmedia::Picture composeFrame(const sbmedia::ImageSetFile& set, const sbmedia::Picture& atlas,
                              const sbmedia::Animation& animation, int frame) {
  const sbmedia::Box box = sbmedia::frameBox(set, animation, frame);
  // At least one pixel each way, so that a frame with an empty box still gives a valid picture. It
  // starts filled with the key colour, thus transparent where no piece lands.
  sbmedia::Picture out(std::max(box.width, 1), std::max(box.height, 1));
  for (const sbmedia::FramePiece& p : sbmedia::framePieces(animation, frame)) {
    const sbmedia::FrameRect& r = set.frames.at(static_cast<size_t>(p.frame));
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        // A mirrored piece reads its columns from right to left: with r.x 10 and width 4, column 0
        // comes from 13 and column 3 from 10.
        const int sx = p.mirrored ? r.x + r.width - 1 - x : r.x + x;
        const uint32_t pixel = atlas.at(sx, r.y + y);
        // Key pixels are skipped so that pieces drawn earlier stay visible beneath. Subtracting
        // the box's corner turns piece positions, which may be negative, into picture positions: x
        // -3 in a box from -5 lands in column 2.
        if (pixel != sbmedia::kKeyColour) out.at(p.x - box.minX + x, p.y - box.minY + y) = pixel;
      }
    }
  }
  return out;
}

// Needs both the description and the atlas; when one is not staged, the set is left off the sheet
// without a message.
void addImageSet(Sheet& sheet, const Staging& staging, const std::string& name) {
  const auto description = staging.find(name, {".bin"});
  const auto atlas = staging.picture(name);
  if (!description || !atlas) return;
  const sbmedia::ImageSetFile set =
      sbmedia::decodeImageSet(sbtools::readFileBytes(description->string()));
  sheet.heading("image set " + name + " (" + std::to_string(set.animations.size()) +
                " animations, atlas " + std::to_string(atlas->width) + "x" +
                std::to_string(atlas->height) + ")");
  for (size_t a = 0; a < set.animations.size(); ++a) {
    const sbmedia::Animation& animation = set.animations[a];
    int shown = 0;
    for (size_t f = 0; f < animation.frames.size(); ++f) {
      // An alias stands for another frame of the animation, so drawing it would repeat a picture.
      if (animation.frames[f].aliasOf >= 0) continue;
      // The first tile shown for an animation carries its index and its full frame count, aliases
      // included: "3 (8)". `shown` is counted apart from `f` because frames are skipped.
      const std::string caption =
          shown == 0 ? std::to_string(a) + " (" + std::to_string(animation.frames.size()) + ")"
                     : "";
      sheet.add(caption, composeFrame(set, *atlas, animation, static_cast<int>(f)));
      ++shown;
    }
  }
}

// Parts are named name_0, name_1 and so on; the first one that lacks its metrics or its strip ends
// the font.
void addFont(Sheet& sheet, const Staging& staging, const std::string& name) {
  for (int part = 0; part < sbmedia::kMaxFontParts; ++part) {
    const std::string partName = name + "_" + std::to_string(part);
    // The metrics file has the bare part name without an extension, hence the empty one.
    const auto metricsPath = staging.find(partName, {""});
    const auto strip = staging.picture(partName);
    if (!metricsPath || !strip) return;
    const sbmedia::FontMetrics metrics =
        sbmedia::decodeFontMetrics(sbtools::readFileBytes(metricsPath->string()));
    if (part == 0)
      sheet.heading("font " + name + " (height " + std::to_string(strip->height) + ")");
    // The strip cut into rows of glyphs, with a pixel between glyphs.
    int offset = 0;
    // Glyphs lie side by side in the strip, so `offset` runs on across the rows and is not reset.
    // With 70 glyphs the rows hold 32, 32 and 6.
    for (size_t start = 0; start < metrics.glyphs.size(); start += kGlyphsPerRow) {
      const size_t end = std::min(metrics.glyphs.size(), start + kGlyphsPerRow);
      int width = 0;
      for (size_t i = start; i < end; ++i) width += metrics.glyphs[i].width + 1;
      // Filled with the key colour, so the spare pixel after each glyph shows the checkerboard.
      sbmedia::Picture row(width, strip->height);
      int x = 0;
      for (size_t i = start; i < end; ++i) {
        for (int gy = 0; gy < strip->height; ++gy)
          for (int gx = 0; gx < metrics.glyphs[i].width; ++gx)
            row.at(x + gx, gy) = strip->at(offset + gx, gy);
        x += metrics.glyphs[i].width + 1;
        offset += metrics.glyphs[i].width;
      }
      sheet.add(start == 0 ? partName : "", row);
    }
  }
}

// Lays out the mock screens first, then single pictures, image sets and fonts. The manifest is
// walked once for each of these three kinds, which groups them whatever their order there.
int run(int argc, char** argv) {
  const Arguments args = parse(argc, argv);
  const sbtools::Manifest manifest = sbtools::loadManifest(args.manifest);
  const Staging staging(args.staging, args.resolution);
  Sheet sheet(args);
  sheet.heading("SunnyBeads art, " + args.resolution + " (shown at " + std::to_string(args.scale) +
                "x; transparent pixels on the checkerboard)");
  // "240x320" splits into 240 and 320, the screen size for the mock-ups.
  const auto x = args.resolution.find('x');
  const int width = std::stoi(args.resolution.substr(0, x));
  const int height = std::stoi(args.resolution.substr(x + 1));
  for (const auto& [caption, screen] :
       mockScreens([&](const std::string&name,
                       const std::vector<std::string>&exts) { return staging.bytes(name, exts); },
                   width, height))
    sheet.add(caption, screen);
  sheet.heading("pictures");
  for (const sbtools::ManifestMedia& media : manifest.media) {
    if (media.kind != sbtools::MediaKind::kImage) continue;
    // A name with a "{" placeholder stands for one picture per language, so the staged lang_
    // pictures are shown in its place.
    if (media.name.find('{') != std::string::npos) {
      for (const std::string& flag : staging.languageImages())
        if (auto p = staging.picture(flag)) sheet.add(flag, *p);
      continue;
    }
    if (auto p = staging.picture(media.name)) sheet.add(media.name, *p);
  }
  for (const sbtools::ManifestMedia& media : manifest.media) {
    if (media.kind == sbtools::MediaKind::kImageSet) addImageSet(sheet, staging, media.name);
  }
  for (const sbtools::ManifestMedia& media : manifest.media) {
    if (media.kind == sbtools::MediaKind::kFont) addFont(sheet, staging, media.name);
  }
  sheet.write();
  return 0;
}

}  // namespace

// Exit code 0 comes from run() alone; an exception is printed, with its file and line when it has
// them, and ends in 1.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const sbtools::SourceError& e) {
    std::cerr << e.file() << ":" << e.line() << ": error: " << e.message() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "sb_sheet: " << e.what() << '\n';
  }
  return 1;
}
