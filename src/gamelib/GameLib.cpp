/*
 * Takes the program from start-up through its timed steps to shutdown, with the archive, canvas,
 * fonts and game held in statics that the stages share. startApp runs its stages in a fixed order
 * because later ones rely on earlier ones, and a failed archive, an unsupported screen or a window
 * closed during the splash ends it before a game exists. After that, tick measures the clock
 * against stepTime and runs at most one update per call, so lost time is made up over several
 * ticks. createGame replaces the current game through the factory, and destroyApp lets go of
 * everything.
 */
#include "GameLib.h"

#include "ResourceLookup.h"
#include "StringManager.h"
#include "win/io/D7zipInputStream.h"
#include "win/lang/DSystem.h"
#include "win/microedition/lcdui/DDisplay.h"
#include "win/microedition/lcdui/DFont.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"
#include "win/microedition/lcdui/KeyCode.h"

namespace gamelib {

using namespace zan::lang;
using zan::io::D7zipInputStream;
using zan::microedition::lcdui::DCanvas;
using zan::microedition::lcdui::DCanvasPtr;
using zan::microedition::lcdui::DDisplay;
using zan::microedition::lcdui::DDisplayPtr;
using zan::microedition::lcdui::DFont;
using zan::microedition::lcdui::DGraphics;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace {

constexpr const char16_t* kArchiveName = u"game.dat";
constexpr const char16_t* kLogoImage = u"img/fablemill";
constexpr const char16_t* kVersion = u"v1.0";
constexpr const char16_t* kApplicationName = u"SunnyBeads";
constexpr std::u16string_view kAppNameKey = u"app.name";
constexpr const char16_t* kPathKey = u"PATH";
constexpr char16_t kPathSeparator = u';';
constexpr char16_t kFolderEnd = u'/';
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kCentred = DGraphics::kHCenter | DGraphics::kVCenter;
constexpr int32_t kTopLeft = 0;
constexpr int32_t kUnsupportedLineGap = 5;
constexpr std::array<const char16_t*, 3> kUnsupportedLines{u"This screen", u"resolution is",
                                                           u"not supported!"};

GameObjectPtr makeDefaultGame() {
  return new GameObject;
}

GameLib::GameFactory gameFactory = makeDefaultGame;

bool endsWithFolderSeparator(const DStringPtr& text) {
  // The length is tested first because an empty text has no last character to read.
  return text->length() > 0 && text->charAt(text->length() - 1) == kFolderEnd;
}

}  // namespace

GameLibPtr GameLib::instance;
GameObjectPtr GameLib::game;
ScreenCanvasPtr GameLib::canvas;
DStringArrayPtr& GameLib::searchPaths = ResourceLookup::searchPaths;
StringManagerPtr GameLib::stringManager;

int32_t GameLib::stepPeriod = GameLib::kStepPeriod;
int64_t GameLib::stepTime = 0;
int64_t GameLib::lastTickDuration = 0;
uint8_t GameLib::pausedSinceTick = 0;

GameLibPtr GameLib::createInstance() {
  GameLibPtr application = new GameLib;
  instance = application;
  return application;
}

void GameLib::setGameFactory(GameFactory factory) {
  // Null is replaced here, so createGame can call the factory without testing it.
  gameFactory = factory != nullptr ? factory : makeDefaultGame;
}

// ---- the application's operations ----

void GameLib::destroyApp(bool) {
  // The game can be null here because startApp may end before createGame. It releases its
  // resources while the canvas and fonts still exist.
  if (game) game->releaseResources();
  releaseStatics();
  D7zipInputStream::closeArchive();
}

void GameLib::pauseApp() {
  // The flag is set before the game is told of the pause. The press and release that follow hand
  // the canvas a complete stroke, so the pause key is not left held down.
  pausedSinceTick = 1;
  game->pauseGame(true);
  canvas->keyPressed(zan::microedition::lcdui::KeyCode::kPause);
  canvas->keyReleased(zan::microedition::lcdui::KeyCode::kPause);
  canvas->selectKeyProfile(DCanvas::kDefaultProfile);
}

void GameLib::startApp() {
  stepTime = now();
  searchPaths = new DStringArray(1);
  // This one-entry list serves until readSearchPaths puts the folders for the screen size in its
  // place.
  searchPaths->set(0, new DString(u""));
  if (!openArchive()) return;
  canvas = new ScreenCanvas;
  makeCanvasCurrent();
  // The check asks the archive for an entry, so it can come only after openArchive.
  if (!isResolutionSupported(ScreenCanvas::screenWidth, ScreenCanvas::screenHeight)) {
    showUnsupportedNotice();
    return;
  }
  // Must come before the logo is loaded, since images are looked up through these folders.
  readSearchPaths();
  ImageFont::loadAll(DCanvasPtr(canvas.rawGet()), new DString(u""));
  game.release();
  if (!showLogoSplash()) {
    notifyDestroyed();
    return;
  }
  createGame();
  pausedSinceTick = 0;
  // Set again because the splash alone takes 2000 ms, about 47 steps, which the first tick would
  // otherwise see as time to catch up.
  stepTime = now();
}

void GameLib::tick() {
  const int64_t period = stepPeriod;
  const int64_t started = now();
  // Zero or more means a step is due. With stepTime 1000 and a period of 42, a tick at 1030 gives
  // -12 and does nothing, while one at 1042 gives 0 and runs.
  const int64_t behind = (started - period) - stepTime;
  // Too far behind to catch up: the step runs now, as if it had been due just now, so the
  // next one follows a period later rather than two.
  if (behind > kCatchUpLimitSteps * period) stepTime = now() - period;
  // Uses the lag measured before the reset above, so the step still runs after catching up has
  // been given up.
  const bool stepRuns = behind >= 0;
  if (stepRuns) {
    // Advancing by a whole period, not to the current time, keeps lateness from piling up: a step
    // due at 1042 but run at 1100 leaves the next due at 1084, so the following tick runs at once.
    stepTime += period;
    // Queued keys are handled before the update, so the game sees them in this same step.
    canvas->processKeyQueue();
    game->update();
    // The duration is that of the previous tick. At 42 ms the limit is 42 + 10 = 52, so after a
    // tick of 52 ms or longer the game still updates but is not painted, which gives it time to
    // recover.
    if (lastTickDuration < period + (period >> 2)) paintFrame();
  }
  lastTickDuration = now() - started;
  if (stepRuns) pausedSinceTick = 0;
  DSystem::nextStepDueAt(stepTime + period);
}

DStringPtr GameLib::getAppProperty(DStringPtr key) {
  if (key && key->view() == kAppNameKey) return new DString(kApplicationName);
  return nullptr;
}

// ---- the library's operations ----

void GameLib::exit() {
  instance->notifyDestroyed();
}

void GameLib::createGame() {
  // The old game gives up its resources and is dropped before the factory runs, so the two games'
  // resources are not held together.
  if (game) game->releaseResources();
  game.release();
  game = gameFactory();
  initStatics();
  try {
    // By now the game is already in the static and the key sequence is new, so init can use both.
    game->init();
  } catch (DExceptionBase* raw) {
    CaughtException caught(raw);
    // Only errors of the kException kind become a failed start; others are thrown on to the
    // caller.
    if (!caught->isA(kException)) throw caught.release();
    // A game that could not set itself up would fail later, far from the cause: the start
    // ends here, naming the failure.
    std::u16string what = u"the game could not start: ";
    what += exceptionName(caught->code);
    if (caught->message[0] != 0) (what += u": ") += caught->message;
    if (instance) instance->notifyStartFailed(std::move(what));
  }
}

void GameLib::paintFrame() {
  game->paint(ScreenCanvas::screenGraphics);
  canvas->flushGraphics();
}

DStringPtr GameLib::resolutionFileName(int32_t width, int32_t height) {
  // Width 240 and height 320 give "/240x320.dat".
  DStringPtr name = DString::concat(new DString(u"/"), width);
  name = DString::concat(name, u"x");
  name = DString::concat(name, height);
  return DString::concat(name, u".dat");
}

bool GameLib::isResolutionSupported(int32_t width, int32_t height) {
  // A negative size means there is no such entry; an empty entry still counts as support.
  return D7zipInputStream::getSize(resolutionFileName(width, height)) >= 0;
}

void GameLib::paintUnsupported() {
  DGraphicsPtr graphics = ScreenCanvas::screenGraphics;
  graphics->setColor(kBlack);
  const int32_t lineHeight = DFont::getDefaultFont()->getHeight() + kUnsupportedLineGap;
  const int32_t centreX = ScreenCanvas::screenWidth >> 1;
  const int32_t centreY = ScreenCanvas::screenHeight >> 1;
  for (size_t line = 0; line < kUnsupportedLines.size(); ++line) {
    // The middle line sits at the centre and the others one line height above and below: with a
    // centre of 160 and a line height of 20, they are at 140, 160 and 180.
    const int32_t y = centreY + (static_cast<int32_t>(line) - 1) * lineHeight;
    graphics->drawString(new DString(kUnsupportedLines[line]), centreX, y, DGraphics::kHCenter);
  }
  canvas->flushGraphics();
}

// Drops any lag built up so far, for example during a long load; the next step falls due one
// period from now.
void GameLib::resetFrameClock() {
  stepTime = now();
}

void GameLib::initStatics() {
  ScreenCanvas::keySequence = ScreenCanvas::newKeySequence();
}

void GameLib::releaseStatics() {
  ScreenCanvas::keySequence.release();
  instance.release();
  game.release();
  canvas.release();
  searchPaths.release();
  ScreenCanvas::screenGraphics.release();
  ImageFont::releaseAll();
  stringManager.release();
}

void GameLib::versionText(DStringPtr& slot) {
  assignString(slot, kVersion);
}

void GameLib::assignString(DStringPtr& slot, const char16_t* literal) {
  slot = new DString(literal);
}

void GameLib::appendString(DStringPtr& slot, DStringPtr text) {
  slot = DString::concat(slot, std::move(text));
}

DStringArrayPtr GameLib::foldersOf(DStringPtr pathValue) {
  DStringArrayPtr folders = StringManager::split(std::move(pathValue), kPathSeparator);
  for (int32_t i = folders->length() - 1; i >= 0; --i) {
    DStringPtr folder = folders->get(i);
    // "img;snd/" becomes "img/" and "snd/": the separator is added only where it is lacking, so a
    // resource name can be appended directly.
    if (!endsWithFolderSeparator(folder)) folders->set(i, DString::concat(folder, u"/"));
  }
  return folders;
}

zan::io::DInputStreamPtr GameLib::openResource(DStringPtr name) {
  return ResourceLookup::openResource(std::move(name));
}

DObjectPtr GameLib::loadImage(DStringPtr name) {
  return ResourceLookup::loadImage(std::move(name));
}

int32_t GameLib::getResourceSize(DStringPtr name) {
  return ResourceLookup::getResourceSize(std::move(name));
}

// ---- start-up steps ----

bool GameLib::openArchive() {
  try {
    D7zipInputStream::openArchive(new DString(kArchiveName));
  } catch (DExceptionBase* raw) {
    CaughtException caught(raw);
    if (!caught->isA(kException)) throw caught.release();
    // The failure is reported here, and false tells startApp to stop before it creates the canvas.
    notifyStartFailed(u"cannot open the resource archive " + D7zipInputStream::openFailure());
    return false;
  }
  return true;
}

void GameLib::makeCanvasCurrent() {
  DDisplayPtr display = DDisplay::getDisplay(this);
  display->setCurrent(canvas);
}

void GameLib::showUnsupportedNotice() {
  paintUnsupported();
  // Keeps the notice on the screen for its time before the failure is reported. The result of the
  // wait is not needed, as the start ends either way.
  DSystem::waitUntil(now() + kUnsupportedNoticeMillis);
  DStringPtr entry = resolutionFileName(ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
  // substr(1) drops the leading slash, so the message names the entry as "240x320.dat".
  notifyStartFailed(u"game.dat has no entry " + std::u16string(entry->view()).substr(1) +
                    u": this screen size is not supported");
}

void GameLib::readSearchPaths() {
  // A local manager, separate from the static stringManager, is enough: only the folder list made
  // from it is kept.
  StringManagerPtr resolution = new StringManager;
  resolution->load(resolutionFileName(ScreenCanvas::screenWidth, ScreenCanvas::screenHeight),
                   StringManager::kByteLines);
  searchPaths = foldersOf(resolution->getString(new DString(kPathKey)));
}

bool GameLib::showLogoSplash() {
  DImagePtr logo = staticCast<DImage>(loadImage(new DString(kLogoImage)));
  DGraphicsPtr graphics = ScreenCanvas::screenGraphics;
  const int32_t width = ScreenCanvas::screenWidth;
  const int32_t height = ScreenCanvas::screenHeight;
  graphics->setColor(kWhite);
  graphics->setClip(0, 0, width, height);
  graphics->fillRect(0, 0, width, height);
  // Without a logo the splash still appears, as a white screen with the version text.
  if (logo) graphics->drawImage(logo, width / 2, height / 2, kCentred);
  graphics->setColor(kBlack);
  DStringPtr version;
  versionText(version);
  graphics->drawString(version, 0, 0, kTopLeft);
  // Taken before the flush, so the time the flush needs counts towards the splash's 2000 ms.
  const int64_t splashStart = now();
  canvas->flushGraphics();
  return DSystem::waitUntil(splashStart + kLogoSplashMillis);
}

int64_t GameLib::now() {
  return DSystem::currentTimeMillis();
}

}  // namespace gamelib
