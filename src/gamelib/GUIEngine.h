// The GUI's singleton: the stack of screens (widget trees, the last one on top), the list of
// every live widget, the queue of fired action clones, a table of named objects for mark-up
// texts and the services that widgets and actions share (string manager, default font, sound
// manager).
//
// One frame step of a GUI mode: processInput once, then pollAction until it gives null, the
// game handling its own ids and performAction running every clone. Only the top screen receives
// input and animates. Painting starts at the topmost screen that covers the whole screen.
#pragma once

#include <cstdint>

#include "GUIAction.h"
#include "GUIEngine.ptr"
#include "GUIRect.h"
#include "GUIWidget.h"
#include "ImageFont.h"
#include "SoundManager.h"
#include "StringManager.h"
#include "common/util/DHashtable.h"
#include "common/util/DVector.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace gamelib {

class GUIEngine : public zan::lang::DObject {
 public:
  GUIEngine();
  ~GUIEngine() override;
  const char* getClassName() const override { return "GUIEngine"; }

  // Created on first use; a shut-down engine is replaced by a fresh one.
  static GUIEnginePtr getInstance();
  // Whether an engine exists now (it is not created by asking).
  static bool hasInstance();

  // Every widget constructor registers; dispose unregisters.
  void registerWidget(GUIWidgetPtr widget);
  void unregisterWidget(GUIWidgetPtr widget);
  int32_t liveWidgetCount() const { return liveWidgets_->size(); }

  // Resets the input, pushes the screen, sends it "shown" with broadcast and focuses it.
  void pushScreen(GUIWidgetPtr screen);
  // Resets the input, sends the top screen "closed" with broadcast and removes it; the screen
  // below is sent nothing.
  void popScreen();
  // The top screen is popped; another widget with a parent is sent "closed" and removed from it.
  void closeWidget(GUIWidgetPtr widget);
  void closeScreens();
  GUIWidgetPtr topScreen() const;
  int32_t screenCount() const { return screens_->size(); }
  GUIWidgetPtr screenAt(int32_t index) const;

  void postAction(GUIActionPtr action);
  // The first queued action, or null.
  GUIActionPtr pollAction();
  int32_t queuedActionCount() const { return actions_->size(); }

  // Names are compared in lower case; a null object removes the name.
  void setObject(zan::lang::DStringPtr name, zan::lang::DObjectPtr object);
  zan::lang::DObjectPtr getObject(zan::lang::DStringPtr name) const;

  // Ignored while the capture lock is set.
  void setPointerWidget(GUIWidgetPtr widget);
  GUIWidgetPtr getPointerWidget() const { return pointerWidget_; }

  void setStringManager(StringManagerPtr manager) { stringManager_ = std::move(manager); }
  StringManagerPtr getStringManager() const { return stringManager_; }
  void setDefaultFont(ImageFontPtr font) { defaultFont_ = std::move(font); }
  ImageFontPtr getDefaultFont() const { return defaultFont_; }
  void setSoundManager(SoundManagerPtr manager) { soundManager_ = std::move(manager); }
  SoundManagerPtr getSoundManager() const { return soundManager_; }

  // The index of the language in use; keyed texts fetch their string again when it changes.
  int32_t textRevision = 0;

  // The input pass of one frame step over the top screen.
  void processInput();
  // The built-in behaviour of the clone's type, then its callback and sound. Null does nothing.
  void performAction(GUIActionPtr action);
  // Paints the visible part of the stack into the screen graphics.
  void paint();
  // Empties the queue, disposes every live widget and drops the instance.
  static void shutdown();

  // Geometry shared with the widget code.
  static bool rectEquals(GUIRect a, GUIRect b) { return a == b; }
  static GUIRect screenRect();
  static GUIRect getClip(const zan::microedition::lcdui::DGraphicsPtr& graphics);
  static void setClip(const zan::microedition::lcdui::DGraphicsPtr& graphics, int32_t x, int32_t y,
                      int32_t width, int32_t height);
  static void clipRect(const zan::microedition::lcdui::DGraphicsPtr& graphics, int32_t x, int32_t y,
                       int32_t width, int32_t height);

 private:
  void removeTopScreen();
  void deliverPointerEvents(bool newPress);
  void releaseCapture();
  // The steps of performAction for the types that need more than one call.
  void sendEventFor(GUIAction& action, bool toTop);
  void showChild(const GUIAction& action);
  void bringTopChildToFront(int32_t id);
  void placeThumb(const GUIAction& action);
  void pressTrack(const GUIAction& action);
  void dragThumb(const GUIAction& action);
  void setVolume(const GUIAction& action, bool music);
  void openLink(const GUIAction& action);
  void exitApplication();

  zan::util::DVectorPtr liveWidgets_;
  zan::util::DVectorPtr screens_;
  zan::util::DVectorPtr actions_;
  zan::util::DHashtablePtr objects_;
  StringManagerPtr stringManager_;
  ImageFontPtr defaultFont_;
  SoundManagerPtr soundManager_;
  GUIWidgetPtr pointerWidget_;
  uint8_t pointerDownLastFrame_ = 0;
  uint8_t captureLock_ = 0;
};

}  // namespace gamelib
