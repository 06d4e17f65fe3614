// The game's side of a GUI frame step: the input pass, then every queued action clone in order.
// The game acts on its own ids first; then the GUI engine performs every clone, the game's
// included, which runs the built-in behaviour of the type, the callback and the sound.
#include "GUIEngine.h"
#include "GUIMessageBox.h"
#include "GUIModalScreen.h"
#include "Game.h"
#include "GameActionId.h"
#include "GameLib.h"
#include "StringManager.h"
#include "WidgetState.h"
#include "win/lang/DString.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace sunnybeads {

using gamelib::GUIActionPtr;
using gamelib::GUIEngine;
using gamelib::GUIEnginePtr;
using gamelib::GUIWidgetPtr;
using gamelib::StringManager;
using gamelib::StringManagerPtr;
using zan::lang::DString;
using zan::lang::DStringPtr;

namespace {

// The upper bound is exclusive: with kLanguage at 0x10002 and a count of 100, 0x10065 is the last
// type accepted (index 99), and 0x10066 belongs to no range.
bool inRange(int32_t type, int32_t first, int32_t count) {
  return type >= first && type < first + count;
}

// Builds the string table's name from a language code: "en" gives "res_en.dat".
DStringPtr tableNameOf(const DStringPtr& code) {
  return DString::concat(DString::concat(u"res_", code), u".dat");
}

// Returns a text key for setTextKey, not the text to display.
DStringPtr soundEntryKey(bool on) {
  return new DString(on ? u"SOUND_ON" : u"SOUND_OFF");
}

// Sets both volume sliders to the same enabled state; a slider that the settings widget lacks is
// skipped.
void enableVolumeSliders(const GUIWidgetPtr& settings, bool on) {
  for (int32_t id : {Game::kSoundVolumeId, Game::kMusicVolumeId}) {
    GUIWidgetPtr slider = settings->findChild(id, false);
    if (slider) slider->setState(gamelib::WidgetState::kEnabled, on);
  }
}

}  // namespace

// The in-game entries are refreshed before the input pass, so input meets their current state. The
// loop polls again after each action and ends only on a null poll, so a clone queued while another
// is being handled is still taken in this step.
void Game::processActions() {
  GUIEnginePtr engine = GUIEngine::getInstance();
  refreshInGameEntries();
  engine->processInput();
  for (GUIActionPtr action = engine->pollAction(); action; action = engine->pollAction()) {
    handleGameAction(action);
    engine->performAction(action);
  }
}

// The three ranges are tested first because their ids carry an index: type 0x1006A is arcade level
// 3, 0x1006A minus 0x10067. Types that match neither a range nor a case do nothing here and are
// left to performAction.
void Game::handleGameAction(GUIActionPtr action) {
  const int32_t type = action->getType();
  if (inRange(type, GameActionId::kLanguage, GameActionId::kLanguageRange)) {
    switchLanguage(type - GameActionId::kLanguage);
    return;
  }
  if (inRange(type, GameActionId::kArcadeLevel, GameActionId::kLevelRange)) {
    // The action goes along because, when an arcade game is interrupted, its type is chained to
    // the question's first soft key, so that a confirmed choice comes back here as the same level.
    chooseArcadeLevel(action, type - GameActionId::kArcadeLevel);
    return;
  }
  if (inRange(type, GameActionId::kProgressLevel, GameActionId::kLevelRange)) {
    chooseProgressLevel(type - GameActionId::kProgressLevel);
    return;
  }
  switch (type) {
    case GameActionId::kOpenLink:
      openLink(action);
      break;
    case GameActionId::kSoundOn:
      turnSoundOn();
      break;
    case GameActionId::kSoundOff:
      turnSoundOff();
      break;
    case GameActionId::kLanguagePrevious:
      stepLanguage(action, -1);
      break;
    case GameActionId::kLanguageNext:
      stepLanguage(action, 1);
      break;
    case GameActionId::kSettingsShown:
      refreshSettings(action);
      break;
    case GameActionId::kSoundToggle:
      toggleSound(action);
      break;
    case GameActionId::kSettingsClosed:
      saveSettings();
      break;
    case GameActionId::kControls:
      setScreen(ScreenMode::kKeyBindings);
      break;
    case GameActionId::kProgressGame:
      startProgressGame();
      break;
    case GameActionId::kAbandonGame:
      abandonInterruptedGame();
      break;
    case GameActionId::kMainMenuShown:
      refreshLanguageEntry(action);
      break;
    case GameActionId::kContinue:
      continueInterruptedGame();
      break;
    case GameActionId::kRestartLevel:
      restartInterruptedLevel();
      break;
    case GameActionId::kContinueSaved:
      continueSavedGame();
      break;
    case GameActionId::kNewGame:
      startNewProgressGame();
      break;
    case GameActionId::kStartLevel:
      startPlay();
      break;
    case GameActionId::kProgressHiscores:
      GUIEngine::getInstance()->pushScreen(createHiscoreScreen(false));
      break;
    case GameActionId::kArcadeHiscores:
      GUIEngine::getInstance()->pushScreen(createHiscoreScreen(true));
      break;
    case GameActionId::kLevelScreenShown:
      refreshLevelScreen(action);
      break;
    default:
      break;
  }
}

// Returns true only once the new table is in use and the choice is saved. An index outside
// languageCodes is refused, since the id range admits 100 languages however few are listed.
bool Game::switchLanguage(int32_t index) {
  if (!languageCodes || index < 0 || index >= languageCodes->length()) return false;
  // The engine and the game library each hold the manager: the new one replaces it in both, so
  // no reader keeps the old table.
  StringManagerPtr loaded = new StringManager();
  // Loading goes into a fresh manager, so a failed load leaves the current language fully in
  // place.
  try {
    loaded->load(tableNameOf(languageCodes->get(index)), StringManager::kStringRecords);
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException caught(raw);
    // Only kException and its subtypes count as a failed load; anything else is thrown on to the
    // caller.
    if (!caught->isA(zan::lang::kException)) throw caught.release();
    return false;
  }
  gamelib::GameLib::stringManager = loaded;
  GUIEnginePtr engine = GUIEngine::getInstance();
  engine->setStringManager(loaded);
  // textRevision doubles as the index of the current language, which stepLanguage reads back to
  // find its neighbour.
  engine->textRevision = index;
  saveLanguageId(index);
  return true;
}

// Steps through the languages in a circle: with three names, +1 from index 2 gives 3 and wraps to
// 0, and -1 from index 0 wraps to 2.
void Game::stepLanguage(GUIActionPtr action, int32_t step) {
  const int32_t count = languageNames ? languageNames->length() : 0;
  if (count <= 0) return;
  int32_t index = GUIEngine::getInstance()->textRevision + step;
  if (index < 0) index = count - 1;
  if (index >= count) index = 0;
  switchLanguage(index);
  GUIWidgetPtr entry = action->getTarget();
  // The target may be the language entry itself or a direct child of it, so one step up is enough;
  // the id is checked again before the flag is updated.
  if (entry && entry->getId() != kLanguageEntryId) entry = entry->getParent();
  if (entry && entry->getId() == kLanguageEntryId) updateLanguageFlag(entry);
}

void Game::refreshLanguageEntry(GUIActionPtr action) {
  GUIWidgetPtr menu = action->getTarget();
  if (!menu) return;
  GUIWidgetPtr entry = menu->findChild(kLanguageEntryId, true);
  if (entry) updateLanguageFlag(entry);
}

void Game::turnSoundOn() {
  if (!soundManager) return;
  soundManager->enabled = 1;
  soundManager->play(SoundId::kMenuMusic, true, 0);
}

// Only clears the flag; unlike toggleSound, it does not call stop.
void Game::turnSoundOff() {
  if (soundManager) soundManager->enabled = 0;
}

// Brings the settings widgets in line with the sound manager each time kSettingsShown arrives: the
// entry's text, both slider values and whether the sliders are enabled. Without a sound manager
// the widgets stay as they are.
void Game::refreshSettings(GUIActionPtr action) {
  GUIWidgetPtr settings = action->getTarget();
  if (!settings || !soundManager) return;
  const bool on = soundManager->enabled != 0;
  GUIWidgetPtr entry = settings->findChild(kSoundEntryId, false);
  if (entry) entry->setTextKey(soundEntryKey(on));
  GUIWidgetPtr soundSlider = settings->findChild(kSoundVolumeId, false);
  if (soundSlider) setSliderValue(soundSlider, soundManager->getSoundVolume());
  GUIWidgetPtr musicSlider = settings->findChild(kMusicVolumeId, false);
  if (musicSlider) setSliderValue(musicSlider, soundManager->getMusicVolume());
  enableVolumeSliders(settings, on);
}

void Game::toggleSound(GUIActionPtr action) {
  if (!soundManager) return;
  // This is the state after the toggle: enabled 0 makes it true, so the flag becomes 1, the entry
  // gets SOUND_ON, the sliders are enabled and the menu music starts.
  const bool on = soundManager->enabled == 0;
  soundManager->enabled = on ? 1 : 0;
  GUIWidgetPtr entry = action->getTarget();
  if (entry) {
    entry->setTextKey(soundEntryKey(on));
    // The action's target is the sound entry, and the sliders are looked up among its parent's
    // children.
    if (GUIWidgetPtr settings = entry->getParent()) enableVolumeSliders(settings, on);
  }
  if (on) {
    soundManager->play(SoundId::kMenuMusic, true, 0);
  } else {
    soundManager->stop(gamelib::SoundManager::kStopEverything, false);
  }
}

// The link travels as the action's object; if that is not a string, nothing happens. A link the
// platform opens ends the application, and one it does not open brings up a message box instead.
void Game::openLink(GUIActionPtr action) {
  DStringPtr link = zan::lang::dynamicCast<DString>(action->getObject());
  if (!link) return;
  if (zan::microedition::midlet::DMIDlet::openedByPlatform(link)) {
    // Without an application object there is nothing to end.
    if (gamelib::GameLib::instance) gamelib::GameLib::exit();
    return;
  }
  GUIEngine::getInstance()->pushScreen(
      createMessageBox(new DString(u"LINK_FAILED"), new DString(u"OK"), 0, nullptr, 0));
}

}  // namespace sunnybeads
