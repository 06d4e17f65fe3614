// The application object: the one DMIDlet of the program. It owns the game library's globals,
// opens the resource archive, checks that the screen resolution is supported and takes the
// resource folders from the resolution file, shows the logo splash, creates the game and runs
// it at a fixed step of 42 ms, painting after a step only when the previous tick was short
// enough.
#pragma once

#include <cstdint>

#include "GameLib.ptr"
#include "GameObject.h"
#include "ImageFont.h"
#include "ImageFontArray.h"
#include "ScreenCanvas.h"
#include "StringManager.ptr"
#include "win/io/DInputStream.h"
#include "win/lang/DString.h"
#include "win/lang/DStringArray.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace gamelib {

class GameLib : public zan::microedition::midlet::DMIDlet {
 public:
  using GameFactory = GameObjectPtr (*)();

  // The fixed step and its rules.
  static constexpr int32_t kStepPeriod = 42;  // milliseconds
  // A clock further behind than this many steps gives the catch-up up.
  static constexpr int64_t kCatchUpLimitSteps = 16;
  static constexpr int64_t kLogoSplashMillis = 2000;
  static constexpr int64_t kUnsupportedNoticeMillis = 2000;

  // The globals, released in the order of releaseStatics.
  static GameLibPtr instance;
  static GameObjectPtr game;
  static ScreenCanvasPtr canvas;
  // The resource lookup's folder list, under the application's name for it.
  static zan::lang::DStringArrayPtr& searchPaths;
  // The four bitmap fonts are kept by ImageFont (its registry); released here in their turn.
  static StringManagerPtr stringManager;

  // The tick's clock state.
  static int32_t stepPeriod;
  static int64_t stepTime;  // nominal time of the last step run
  static int64_t lastTickDuration;
  // Set by pauseApp; cleared at the end of the next tick that runs a step, so the game's first
  // update after a pause still sees it.
  static uint8_t pausedSinceTick;

  // The factory the host calls; sets instance.
  static GameLibPtr createInstance();
  // How createGame makes the game; null restores the default (a GameObject that does nothing).
  static void setGameFactory(GameFactory factory);

  GameLib() = default;
  const char* getClassName() const override { return "GameLib"; }

  void destroyApp(bool unconditional) override;
  void pauseApp() override;
  void startApp() override;
  void tick() override;
  zan::lang::DStringPtr getAppProperty(zan::lang::DStringPtr key) override;

  // Ends the application after the current tick.
  static void exit();
  static void createGame();
  static void paintFrame();
  static zan::lang::DStringPtr resolutionFileName(int32_t width, int32_t height);
  // Whether the archive holds the resolution file (loose files do not count).
  static bool isResolutionSupported(int32_t width, int32_t height);
  static void paintUnsupported();
  static void resetFrameClock();
  static void initStatics();
  static void releaseStatics();
  static void versionText(zan::lang::DStringPtr& slot);
  static void assignString(zan::lang::DStringPtr& slot, const char16_t* literal);
  static void appendString(zan::lang::DStringPtr& slot, zan::lang::DStringPtr text);

  // The resource operations (see ResourceLookup).
  static zan::io::DInputStreamPtr openResource(zan::lang::DStringPtr name);
  static zan::lang::DObjectPtr loadImage(zan::lang::DStringPtr name);
  static int32_t getResourceSize(zan::lang::DStringPtr name);

  // The resolution file's "PATH" value as resource folders, each ending in "/".
  static zan::lang::DStringArrayPtr foldersOf(zan::lang::DStringPtr pathValue);

 private:
  // Start-up steps.
  bool openArchive();
  void makeCanvasCurrent();
  void showUnsupportedNotice();
  static void readSearchPaths();
  // Shows the logo once and waits out its time; false when the window was closed meanwhile.
  static bool showLogoSplash();
  static int64_t now();
};

}  // namespace gamelib
