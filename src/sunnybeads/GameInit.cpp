// Construction and start-up of the game object: the splash, languages, sounds, the board's
// images, the level count, the image sets, the first GUI screen, the title panel, the stored
// tables and settings, then the menus. A resource the game cannot run without stops the start
// with its name.
#include <algorithm>

#include "Game.h"
#include "GameLib.h"
#include "GameResources.h"
#include "ImageFont.h"
#include "ImageFontArray.h"
#include "LevelFile.h"
#include "LibraryLinks.h"
#include "StringManager.h"
#include "win/io/D7zipInputStream.h"
#include "win/lang/DSystem.h"

namespace sunnybeads {

using zan::lang::CaughtException;
using zan::lang::DString;
using zan::lang::DStringArray;
using zan::lang::DStringArrayPtr;
using zan::lang::DStringPtr;
using zan::lang::DSystem;
using zan::microedition::lcdui::DGraphics;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace {

// Brings the game from a bare object to its menus, in an order where later steps use what earlier
// ones left in the fields. The splash goes up first and its time is kept, so loading counts
// towards the time it stays visible. The language picks the string table, and the square image
// sets the cell size that the title panel is measured with. Required resources end in
// refuseResource, which raises with the name, while optional pictures leave null fields behind.
constexpr const char16_t* kLogoImage = u"logo";
constexpr const char16_t* kSquareImage = u"img/square";
constexpr const char16_t* kBorderImage = u"img/border";
constexpr const char16_t* kCornerImage = u"img/corner";
constexpr const char16_t* kGameImageSet = u"img/Game";
constexpr const char16_t* kMenuImageSet = u"img/Menu";
constexpr const char16_t* kTitleLeftImage = u"img/titlel";
constexpr const char16_t* kTitleRightImage = u"img/titler";
constexpr const char16_t* kTitleMiddleImage = u"img/titlem";
constexpr const char16_t* kLanguageList = u"lang.dat";
constexpr const char16_t* kLanguageNamesKey = u"LANG";
constexpr const char16_t* kLanguageCodesKey = u"ID";
// Separates the entries in both the names and the codes of the language list, which are matched by
// position.
constexpr char16_t kListSeparator = u';';
constexpr const char16_t* kStringTablePrefix = u"res_";
constexpr const char16_t* kStringTableSuffix = u".dat";
constexpr const char16_t* kTouchScreenProperty = u"input.touchscreen";
// The logo's bottom edge sits at seven eighths of the screen height.
constexpr int32_t kLogoBottomEighths = 7;
// Board squares and the title panel are drawn 80 % opaque: the alpha byte ANDed with 0xCC.
constexpr uint32_t kTranslucentAlphaMask = 0xCCFFFFFFu;

// Answers true or does not return: an exception outside the framework's kException family is
// thrown on. Callers can therefore use it as a filter even when they ignore the answer.
bool isFrameworkFailure(DExceptionBase* raw) {
  CaughtException caught(raw);
  if (!caught->isA(zan::lang::kException)) throw caught.release();
  return true;
}

// The first `count` entries of the list.
DStringArrayPtr firstEntries(const DStringArrayPtr& list, int32_t count) {
  // The count must not exceed the list's length, which initLanguages ensures by taking the minimum
  // of both lengths.
  DStringArrayPtr cut = new DStringArray(count);
  for (int32_t i = 0; i < count; ++i) cut->set(i, list->get(i));
  return cut;
}

// The image's pixels as ARGB with the translucent alpha.
zan::lang::DintArrayPtr translucentPixels(const DImagePtr& image, int32_t width, int32_t height) {
  zan::lang::DintArrayPtr pixels = new zan::lang::DintArray(width * height);
  image->getRGB(pixels, 0, width, 0, 0, width, height);
  int32_t* data = pixels->data();
  for (int32_t i = 0; i < pixels->length(); ++i) {
    // An opaque alpha of 0xFF becomes 0xCC, 204 of 255, and a fully transparent pixel stays at 0.
    // For alphas between, the AND clears bits rather than scaling: 0x7F becomes 0x4C.
    data[i] = static_cast<int32_t>(static_cast<uint32_t>(data[i]) & kTranslucentAlphaMask);
  }
  return pixels;
}

}  // namespace

Game::Game() = default;

Game::~Game() = default;

gamelib::GameObjectPtr Game::create() {
  return new Game();
}

void Game::init() {
  // Every text of the game is drawn in the four bitmap fonts.
  if (const std::u16string font = gamelib::ImageFont::firstUnusableFont(); !font.empty()) {
    refuseResource(font);
  }
  LibraryLinks::connectBoardToLibrary();
  // Shown before the slow loading starts; the time it returns is used by the wait at the end.
  const int64_t splashShownAt = showSplash();
  random = new zan::util::DRandom();
  touchScreen = DSystem::getIntProperty(new DString(kTouchScreenProperty)) != 0 ? 1 : 0;
  // Fills languageCodes, which chooseLanguage checks its index against and the table name is built
  // from.
  initLanguages();
  const int32_t language = chooseLanguage();
  gamelib::StringManagerPtr strings = new gamelib::StringManager();
  LibraryLinks::strings() = strings;
  // With the code "en" the table is "res_en.dat".
  DStringPtr tableName = DString::concat(
      DString::concat(kStringTablePrefix, languageCodes->get(language)), kStringTableSuffix);
  try {
    strings->load(tableName, gamelib::StringManager::kStringRecords);
  } catch (DExceptionBase* raw) {
    if (isFrameworkFailure(raw)) refuseResource(tableName->view());
  }
  initSounds();
  loadBoardImages();
  // Needs squareImage from the step before and sets cellSize, which buildTitlePanel subtracts from
  // the screen width.
  prepareSquarePixels();
  levelCount = countLevels();
  initKeyBindings();
  loadImageSets();
  checkKeyboardFrames();
  initGui(language);
  buildTitlePanel();
  // Must follow the loading of the strings, since the tables take their empty name from them.
  loadHiscoreTables();
  // The play state gets its starting values before loadSettings runs, so that call finds no unset
  // fields here.
  selectedX = selectedY = targetX = targetY = kNone;
  cursorShown = 1;
  points = 0;
  level = 0;
  highestLevel = 0;
  arcade = 0;
  loadSettings();
  setScreen(ScreenMode::kMenus);
  animationTable = makeAnimationTable();
  waitUntilSplashTime(splashShownAt);
}

// Counts from 0 up to the first name without an entry, so levels must be numbered without gaps:
// with 0, 1, 2 and 4 present the answer is 3. The count stops at kMaxLevelCount.
int32_t Game::countLevels() {
  // Only archive entries count, under their bare names: loose files and folders do not.
  int32_t count = 0;
  try {
    while (count < kMaxLevelCount &&
           zan::io::D7zipInputStream::getSize(LevelFile::resourceName(count)) >= 0) {
      ++count;
    }
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException caught(raw);
    // A framework failure ends the count and keeps the levels found so far.
    if (!caught->isA(zan::lang::kException)) throw caught.release();
  }
  return count;
}

int64_t Game::showSplash() {
  DImagePtr back = loadGameImage(kBackdropImage);
  DImagePtr logo = loadGameImage(kLogoImage);
  // Taken after the two images are loaded, so their loading does not shorten the splash.
  const int64_t shownAt = DSystem::currentTimeMillis();
  DGraphicsPtr g = LibraryLinks::graphics();
  // A missing logo or graphics only skips the drawing; a missing backdrop is refused below.
  if (!back.isNull() && !logo.isNull() && !g.isNull()) {
    const int32_t width = GameResources::screenWidth;
    const int32_t height = GameResources::screenHeight;
    g->drawImageOpaque(back, width / 2, height / 2, DGraphics::kHCenter | DGraphics::kVCenter);
    // On a screen 320 high the logo's bottom edge lies at 7 * 320 / 8 = 280.
    g->drawImage(logo, width / 2, (kLogoBottomEighths * height) >> 3,
                 DGraphics::kHCenter | DGraphics::kBottom);
    LibraryLinks::presentFrame();
  }
  // The board picture of every level is built on it.
  if (back.isNull()) refuseResource(kBackdropImage);
  return shownAt;
}

void Game::initLanguages() {
  // A manager of its own, used just for the list; the game's texts are loaded into another one in
  // init.
  gamelib::StringManagerPtr list = new gamelib::StringManager();
  try {
    list->load(new DString(kLanguageList), gamelib::StringManager::kStringRecords);
  } catch (DExceptionBase* raw) {
    if (isFrameworkFailure(raw)) refuseResource(kLanguageList);
  }
  DStringArrayPtr names = gamelib::StringManager::split(
      list->getString(new DString(kLanguageNamesKey)), kListSeparator);
  DStringArrayPtr codes = gamelib::StringManager::split(
      list->getString(new DString(kLanguageCodesKey)), kListSeparator);
  // Every consumer counts the same languages: both lists are cut to the shorter one.
  const int32_t count = std::min({names->length(), codes->length(), kMaxLanguageCount});
  // Five names and four codes leave four languages, unless kMaxLanguageCount is lower.
  languageNames = firstEntries(names, count);
  languageCodes = firstEntries(codes, count);
}

// A negative stored index means no choice yet, and languageNotChosen is set if there is more than
// one language to offer. An index past the end of the list also falls back to 0, but does not set
// the flag.
int32_t Game::chooseLanguage() {
  int32_t index = loadLanguageId();
  languageNotChosen = index < 0 && languageCodes->length() > 1 ? 1 : 0;
  if (index < 0 || index >= languageCodes->length()) index = 0;
  return index;
}

void Game::loadBoardImages() {
  squareImage = loadGameImage(kSquareImage);
  if (squareImage.isNull()) refuseResource(kSquareImage);
  borderImage = loadGameImage(kBorderImage);
  if (!borderImage.isNull()) {
    // The border is optional; without it both the image and its turned copy stay null.
    borderImageVertical = DImage::createImage(borderImage, DImage::kTransformRotate90);
  }
  DImagePtr corner = loadGameImage(kCornerImage);
  // The array exists even without a corner image, with its four slots left unset.
  cornerImages = new ImageArray(4);
  if (corner.isNull()) return;
  DImagePtr topRight = DImage::createImage(corner, DImage::kTransformMirror);
  // The slots run clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3 bottom
  // left. The last is the mirrored corner turned by 180 degrees.
  cornerImages->set(0, corner);
  cornerImages->set(1, topRight);
  cornerImages->set(2, DImage::createImage(corner, DImage::kTransformRotate180));
  cornerImages->set(3, DImage::createImage(topRight, DImage::kTransformRotate180));
}

// The square must be as wide as high, of an even size and at least kMinCellSize. The image thus
// decides the cell size: 24 by 24 gives cells of 24, if the minimum allows it, while 25 by 25 is
// refused.
void Game::prepareSquarePixels() {
  const int32_t width = squareImage->getWidth();
  if (width < kMinCellSize || width % 2 != 0 || width != squareImage->getHeight()) {
    refuseResource(kSquareImage);
  }
  cellSize = width;
  squarePixels = translucentPixels(squareImage, cellSize, cellSize);
}

void Game::loadImageSets() {
  // Follows the set being loaded, so that the handler below names the right one.
  const char16_t* loading = kGameImageSet;
  try {
    gamelib::ImageManagerPtr game = new gamelib::ImageManager();
    game->load(new DString(kGameImageSet));
    // Assigned after load has succeeded, so the field does not hold a half-loaded set.
    gameImages = game;
    loading = kMenuImageSet;
    gamelib::ImageManagerPtr menu = new gamelib::ImageManager();
    menu->load(new DString(kMenuImageSet));
    menuImages = menu;
  } catch (DExceptionBase* raw) {
    if (isFrameworkFailure(raw)) refuseResource(loading);
  }
}

void Game::buildTitlePanel() {
  DImagePtr left = loadGameImage(kTitleLeftImage);
  DImagePtr right = loadGameImage(kTitleRightImage);
  DImagePtr middle = loadGameImage(kTitleMiddleImage);
  // The panel is optional, and a missing piece leaves the title fields as they were.
  if (left.isNull() || right.isNull() || middle.isNull()) return;
  DImagePtr panel;
  try {
    // One cell is left free at either side: a screen of 240 with cells of 24 gives a panel of 192.
    panel = DImage::createImage(GameResources::screenWidth - 2 * cellSize, left->getHeight());
  } catch (DExceptionBase* raw) {
    // Called for its rethrow; the answer does not matter here.
    isFrameworkFailure(raw);
    return;  // a screen too narrow for the panel: no panel
  }
  titleWidth = panel->getWidth();
  titleHeight = panel->getHeight();
  panel->fillTransparent();
  DGraphicsPtr g = panel->getGraphics();
  // Keeps the tiled middle out from under the end pieces, where it would show through their
  // transparent pixels. With a panel of 192, a left end of 10 and a right end of 12, the clip
  // starts at 10 and is 170 wide.
  g->setClip(left->getWidth(), 0, titleWidth - right->getWidth() - left->getWidth(), titleHeight);
  // At least 1, or a middle image without width would keep the loop below from ending.
  const int32_t step = std::max(middle->getWidth(), 1);
  for (int32_t x = 0; x < titleWidth; x += step) g->drawImage(middle, x, 0, 0);
  // Opened to the whole panel again, since the ends lie outside the middle's clip.
  g->setClip(0, 0, titleWidth, titleHeight);
  g->drawImage(left, 0, 0, 0);
  g->drawImage(right, titleWidth, 0, DGraphics::kRight | DGraphics::kTop);
  g = nullptr;
  titlePixels = translucentPixels(panel, titleWidth, titleHeight);
}

void Game::waitUntilSplashTime(int64_t shownAt) {
  // A false answer from the wait ends the program, provided the library instance exists.
  if (!DSystem::waitUntil(shownAt + kSplashMillis) && gamelib::GameLib::instance) {
    gamelib::GameLib::exit();
  }
}

// Does not return to its caller. prepareSquarePixels depends on this when it uses squareImage
// without a null test.
void Game::refuseResource(std::u16string_view name) {
  std::u16string message(u"Missing or unusable resource: ");
  message += name;
  zan::lang::throwException(kRequiredResourceMissing, message.c_str());
}

}  // namespace sunnybeads
