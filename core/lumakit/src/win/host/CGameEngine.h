// The host: owns the full-screen window, the display kit's display object, the sound output's
// lifetime, the application and the message loop. It knows nothing of the game: the
// application comes from the installed factory (ApplicationFactory) and is driven through the
// DMIDlet operations. There is no timer and no sleep: while the window is active the loop polls
// one message and ticks the application on every pass, and the application paces itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "displaykit/DisplayKit.h"
#include "win/host/KeyMapping.h"
#include "win/microedition/lcdui/DDisplay.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "wince/WinCE.h"

namespace zan::host {

class CGameEngine {
 public:
  static constexpr int kNameCharacters = 256;
  // String and bitmap resources of the program.
  static constexpr UINT kTitleString = 101;
  static constexpr UINT kClassString = 102;
  static constexpr int kSplashBitmap = 101;
  static constexpr int kIcon = 103;
  static constexpr int kCursor = 104;

  // The one engine of the process, or null.
  static CGameEngine* instance;

  // A second engine in one process shows "GameEngine already exists!" and ends the process.
  CGameEngine();
  virtual ~CGameEngine();
  CGameEngine(const CGameEngine&) = delete;
  CGameEngine& operator=(const CGameEngine&) = delete;

  virtual bool StartApp();
  // Whether the start failed (no window, no display, startApp raised or reported a failure):
  // the program then ends with a failure status.
  bool startFailed() const { return startFailed_; }
  virtual void destroy();
  // False when the loop must end.
  virtual bool tick();
  virtual void pointerPressed(int32_t x, int32_t y);
  virtual void pointerReleased(int32_t x, int32_t y);
  virtual void pointerDragged(int32_t x, int32_t y);
  virtual void keyPressed(int32_t deviceKey);
  virtual void keyRepeated(int32_t deviceKey);
  virtual void keyReleased(int32_t deviceKey);
  virtual void deactivate();
  virtual void activate();

  // The whole run: window, splash, display kit, platform type, StartApp, the loop, shut-down.
  void Run(HINSTANCE instance, int32_t width, int32_t height);
  bool InitInstance(HINSTANCE instance);
  // Steps 2-5 of a run once the window exists: splash, orientation, the display kit's display
  // (false when it cannot be made) and the platform type.
  bool PrepareDisplay(int32_t width, int32_t height);
  // One pass of the message loop: one message (waiting for it while inactive), then a tick
  // while active. False when the loop must end at once.
  bool RunLoopPass();
  // The shut-down after the loop: destroy, the display kit's display, the window, the class.
  void ShutDown();

  // What the window procedure changes and reads.
  void setInactive(bool inactive) { inactive_ = inactive ? 1 : 0; }
  bool isInactive() const { return inactive_ != 0; }
  void stopRunning() { running_ = 0; }
  bool isRunning() const { return running_ != 0; }
  bool isSplashShown() const { return splashShown_ != 0; }
  HBITMAP splashBitmap() const { return splashBitmap_; }
  bool isSmartPhone() const { return smartPhone_ != 0; }
  HWND window() const { return window_; }
  zan::microedition::midlet::DMIDletPtr application() const { return application_; }
  zan::microedition::lcdui::DDisplayPtr display() const { return display_; }
  displaykit::DisplayDevice* device() const { return device_.get(); }

  // The orientation value for the display kit from the display settings: 1 when the screen is
  // turned by 180 degrees, 0 otherwise.
  static int32_t queryOrientation();
  static bool queryIsSmartPhone();

 private:
  bool startFailed_ = false;
  // Marks the start failed and writes the one line that names what failed.
  void reportStartFailure(const std::string& what);
  // The displayable the input goes to, or null.
  zan::lang::DObjectPtr currentDisplayable() const;
  PlatformType platform() const;
  void dispatchOne(bool wait);

  zan::microedition::midlet::DMIDletPtr application_;
  zan::microedition::lcdui::DDisplayPtr display_;
  uint8_t inactive_ = 0;
  uint8_t splashShown_ = 0;
  uint32_t splashStartTime_ = 0;
  uint8_t smartPhone_ = 0;
  std::unique_ptr<displaykit::DisplayDevice> device_;
  HINSTANCE instance_ = nullptr;
  HWND window_ = nullptr;
  HBITMAP splashBitmap_ = nullptr;
  char16_t title_[kNameCharacters] = {};
  char16_t windowClass_[kNameCharacters] = {};
  int32_t running_ = 1;
};

}  // namespace zan::host
