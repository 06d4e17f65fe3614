// Draws every picture, image set and bitmap font of game.dat for each resolution of the
// manifest, into that resolution's folder of the staging tree:
//   sb_art --manifest M --strings DIR --fonts DIR --out STAGING
// DIR of --strings holds lang.txt and the language tables (their characters go into the text
// fonts); DIR of --fonts holds the DejaVu faces.
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "DataStream.h"
#include "Fonts.h"
#include "GameSet.h"
#include "Manifest.h"
#include "MenuSet.h"
#include "Palette.h"
#include "Pictures.h"
#include "Records.h"
#include "SourceError.h"
#include "Typeface.h"

namespace {

using namespace sbart;

constexpr const char* kLanguageList = "lang.txt";
constexpr const char* kCodesKey = "ID";
constexpr const char* kSans = "DejaVuSans.ttf";
constexpr const char* kSansBold = "DejaVuSans-Bold.ttf";
constexpr const char* kMono = "DejaVuSansMono.ttf";
constexpr const char* kMonoBold = "DejaVuSansMono-Bold.ttf";
// The blank is a glyph like the others and has to be listed, here in first place.
constexpr const char16_t* kScoreCharacters = u" 0123456789+-:x/";

struct Arguments {
  std::string manifest, strings, fonts, out;
};

// Reads the words in pairs of option and value; when an option is repeated the later value wins.
// All four are needed, and an empty value counts as not given.
Arguments parse(int argc, char** argv) {
  Arguments a;
  // The bound keeps i + 1 inside argv. A last option without its value is not read, so its field
  // stays as it was.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string word = argv[i];
    if (word == "--manifest")
      a.manifest = argv[i + 1];
    else if (word == "--strings")
      a.strings = argv[i + 1];
    else if (word == "--fonts")
      a.fonts = argv[i + 1];
    else if (word == "--out")
      a.out = argv[i + 1];
    else
      throw std::runtime_error("unknown option " + word);
  }
  if (a.manifest.empty() || a.strings.empty() || a.fonts.empty() || a.out.empty())
    throw std::runtime_error("usage: sb_art --manifest M --strings DIR --fonts DIR --out STAGING");
  return a;
}

// Answers the codes of the first line whose key is kCodesKey. Lines that do not split into key and
// value are passed over, and a list without that key raises an error, since the flags could not be
// drawn.
std::vector<std::string> languageCodes(const std::string& list) {
  const std::vector<uint8_t> bytes = sbtools::readFileBytes(list);
  const std::string text(bytes.begin(), bytes.end());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its newline; start then moves past the end of the text and the loop
    // stops.
    if (end == std::string::npos) end = text.size();
    sbtools::KeyValue kv;
    if (sbtools::splitKeyValue(text.substr(start, end - start), kv) && kv.key == kCodesKey)
      return sbtools::splitList(kv.value);
    start = end + 1;
  }
  throw std::runtime_error(list + " has no " + kCodesKey + " list");
}

// Takes the .txt files directly in the folder, without going into subfolders. The language list is
// among them, so the characters of the language names reach the text fonts as well. The order is
// whatever the file system gives.
std::vector<std::string> stringSources(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt")
      files.push_back(entry.path().string());
  }
  return files;
}

// The faces are opened once and used for every resolution. They are built in place because a
// Typeface cannot be copied, and a face that does not open ends the run.
struct Faces {
  Typeface sans, bold, mono, monoBold;
  explicit Faces(const std::string& folder)
      : sans((std::filesystem::path(folder) / kSans).string()),
        bold((std::filesystem::path(folder) / kSansBold).string()),
        mono((std::filesystem::path(folder) / kMono).string()),
        monoBold((std::filesystem::path(folder) / kMonoBold).string()) {}
};

// Writes one resolution's whole set. The faces are not const because making a font may change
// their size, so nothing here may rely on a size left by an earlier step.
void drawResolution(const sbtools::ScreenLayout& layout, const Arguments& args, Faces& faces,
                    const std::u16string& textCharacters, const std::vector<std::string>& codes) {
  const Screen screen(layout);
  const Output output(args.out, layout.name);
  const BitmapFont menu = makeFont(
      {&faces.bold, screen.px(11), layout.textLine, kInk, kButtonFace, 0, 0, &faces.monoBold},
      textCharacters);
  // The red font also writes "GAME OVER" and the level's end over the board: a dark ring keeps
  // it readable over beads of any colour, the red ones included.
  const BitmapFont menuRed = makeFont({&faces.bold, screen.px(11), layout.textLine, kRed,
                                       kButtonFace, 0, 0, &faces.monoBold, screen.px(1), kInk},
                                      textCharacters);
  const BitmapFont game =
      makeFont({&faces.sans, screen.px(10), screen.px(13), kInk, kTextMatte, 0, 0, &faces.mono},
               textCharacters);
  // Holds just the characters of kScoreCharacters, unlike the three fonts above, which carry the
  // characters of all the texts.
  const BitmapFont score =
      makeFont({&faces.bold, screen.px(12), screen.px(16), 0x6A3410, kPanelMatte, 0, layout.digit},
               kScoreCharacters);
  writeFont(output, "menu", menu);
  writeFont(output, "menu_red", menuRed);
  writeFont(output, "game", game);
  writeFont(output, "score", score);

  drawGameSet(screen, output);
  drawMenuSet(screen, output);
  drawBoardPictures(screen, output);
  drawBackdrops(screen, output);
  drawLogos(screen, output, {&faces.bold});
  drawFlags(screen, output, codes);
  // The panel is sized from the game font, so that font has to be made before this call.
  drawInputPanel(screen, output, game);
}

// Gathers what the resolutions have in common first, namely the codes, the characters and the
// faces, then draws the resolutions in the manifest's order. A failure in one ends the run, and
// files already written by then stay in place.
int run(int argc, char** argv) {
  const Arguments args = parse(argc, argv);
  const sbtools::Manifest manifest = sbtools::loadManifest(args.manifest);
  const std::vector<std::string> codes =
      languageCodes((std::filesystem::path(args.strings) / kLanguageList).string());
  const std::u16string characters = textCharacters(stringSources(args.strings));
  Faces faces(args.fonts);
  for (const sbtools::ScreenLayout& layout : manifest.resolutions)
    drawResolution(layout, args, faces, characters, codes);
  return 0;
}

}  // namespace

// Answers 0 only when run comes back without throwing; both handlers fall through to the 1 below.
// An error in a source file is printed as file, line and message, the form that build tools and
// editors can follow.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const sbtools::SourceError& e) {
    std::cerr << e.file() << ":" << e.line() << ": error: " << e.message() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "sb_art: " << e.what() << '\n';
  }
  return 1;
}
