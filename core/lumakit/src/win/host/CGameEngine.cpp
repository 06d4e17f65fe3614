/*
 * Carries the program from its window to its shutdown: Run creates the window, opens the display,
 * starts the application, then alternates window messages with application ticks until either side
 * ends. While the window is inactive the loop blocks for messages and no tick runs. Input methods
 * look up the current displayable and pass the event on when it is a canvas, with key codes mapped
 * first. Teardown depends on its order: application, then display device, then window.
 */
#include "win/host/CGameEngine.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "win/host/ApplicationFactory.h"
#include "win/host/AygShell.h"
#include "win/host/HostSound.h"
#include "win/host/MessageText.h"
#include "win/host/SystemStreams.h"
#include "win/host/WndProc.h"
#include "win/lang/DExceptionBase.h"
#include "win/microedition/lcdui/DCanvas.h"
#include "win/microedition/lcdui/DFont.h"
#include "wince/WinCE.h"

namespace zan::host {

using namespace zan::lang;
using zan::microedition::lcdui::DCanvas;
using zan::microedition::lcdui::DDisplay;
using zan::microedition::midlet::DMIDlet;

namespace {

constexpr int kEngineExistsExitCode = EXIT_FAILURE;
// The display settings record as the device knows it.
constexpr WORD kDevModeSize = 192;
// The reported orientation that the kit is told to turn for (a screen turned by 180 degrees).
constexpr uint16_t kTurnedOrientation = DMDO_180;
constexpr int32_t kOrientationUsual = 0;
constexpr int32_t kOrientationTurned = 1;
// Every swap shows the whole back buffer.
constexpr int32_t kSwapMode = 1;
constexpr UINT kPlatformTypeUnits = 255;
constexpr std::u16string_view kSmartPhone = u"SmartPhone";
// A handle with its lowest bit set brings the window's owned windows to the front as well.
constexpr uintptr_t kForegroundWithOwned = 1;

// Null for an empty pointer as well as for a displayable that is not a canvas; callers then drop
// the event.
DCanvas* canvasOf(const DObjectPtr& displayable) {
  return dynamic_cast<DCanvas*>(displayable.rawGet());
}

}  // namespace

CGameEngine* CGameEngine::instance = nullptr;

CGameEngine::CGameEngine() {
  // One engine per process. _Exit ends a second one at once, without running exit handlers or
  // static destructors.
  if (instance != nullptr) {
    MessageText::showError(MessageText::kEngineExists);
    std::_Exit(kEngineExistsExitCode);
  }
  instance = this;
}

CGameEngine::~CGameEngine() {
  // HostSound is closed here and not in ShutDown, so after a full run it happens later than
  // destroyApp.
  if (HostSound::isStarted()) HostSound::close();
  if (splashBitmap_ != nullptr) DeleteObject(splashBitmap_);
  splashBitmap_ = nullptr;
  instance = nullptr;
  display_.release();
  application_.release();
}

// ---- the run ----

void CGameEngine::Run(HINSTANCE instance, int32_t width, int32_t height) {
  instance_ = instance;
  if (!InitInstance(instance)) return;
  if (!PrepareDisplay(width, height)) {
    reportStartFailure("the display cannot show a " + std::to_string(width) + "x" +
                       std::to_string(height) + " screen");
    return;
  }
  if (!StartApp()) return;
  // Two ways out: running_ turns 0, or a pass returns false because the application is gone or no
  // longer alive.
  while (running_ != 0) {
    if (!RunLoopPass()) break;
  }
  // Closed (the window, SIGTERM, SIGINT, SIGHUP) rather than ended by the application: what a pause
  // keeps is kept now, before the application is destroyed.
  if (running_ == 0 && application_ && application_->isAlive()) application_->pauseApp();
  ShutDown();
}

void CGameEngine::reportStartFailure(const std::string& what) {
  startFailed_ = true;
  std::fprintf(stderr, "sunnybeads: %s\n", what.c_str());
  std::fflush(stderr);
}

bool CGameEngine::InitInstance(HINSTANCE instance) {
  instance_ = instance;
  // Title and class name come first because FindWindow needs both to recognise a running copy;
  // registering and creating the window then reuse them.
  LoadString(instance, kTitleString, title_, kNameCharacters);
  LoadString(instance, kClassString, windowClass_, kNameCharacters);
  splashBitmap_ = LoadBitmap(instance, MAKEINTRESOURCE(kSplashBitmap));

  if (HWND running = FindWindow(windowClass_, title_)) {
    // A copy that cannot be reached has been named on standard error by the window system:
    // this start then fails rather than end as if that copy had come to the front.
    if (!SetForegroundWindow(
            reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(running) | kForegroundWithOwned))) {
      startFailed_ = true;
    }
    // With startFailed_ still unset, this false means that the running copy came to the front, so
    // the run ends without counting as a failure.
    return false;
  }

  WNDCLASS windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = WndProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIcon(instance, MAKEINTRESOURCE(kIcon));
  windowClass.hCursor = LoadCursor(instance, MAKEINTRESOURCE(kCursor));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszMenuName = nullptr;
  windowClass.lpszClassName = windowClass_;
  RegisterClass(&windowClass);

  window_ = CreateWindow(windowClass_, title_, WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                         GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, instance, nullptr);
  if (window_ == nullptr) {
    // The window system has said why on standard error.
    startFailed_ = true;
    return false;
  }
  // The window already has the size of the screen; this clears the shell's own bars away where the
  // device offers the call.
  AygShell::fullScreen(window_, AygShell::kHideTaskBarAndIcons);
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
  return true;
}

bool CGameEngine::PrepareDisplay(int32_t width, int32_t height) {
  // Start time and flag are set before the repaint below, because SendMessage returns only after
  // the window procedure has handled the message.
  splashStartTime_ = GetTickCount();
  splashShown_ = 1;
  // The window was first painted before the splash was due: show it now.
  SendMessage(window_, WM_PAINT, 0, 0);

  const int32_t orientation = queryOrientation();
  device_ = std::make_unique<displaykit::DisplayDevice>(
      window_, displaykit::DisplayParameters{width, height, orientation, kSwapMode});
  // A device without a display counts as a failure. It is dropped at once, and Run reports the
  // size that was asked for.
  if (device_->GetDisplay() == nullptr) {
    device_.reset();
    return false;
  }
  // Asked once and kept; platform() reads the answer for each key event.
  smartPhone_ = queryIsSmartPhone() ? 1 : 0;
  return true;
}

bool CGameEngine::RunLoopPass() {
  // Takes at most one message per pass, so a full queue cannot hold up the ticks. While inactive
  // it blocks, so a program in the background does not spin.
  dispatchOne(inactive_ != 0);
  // Read again after the dispatch, since the message may have changed it: a pass that has just
  // been deactivated skips its tick, and one just reactivated ticks at once.
  if (inactive_ == 0) return tick();
  return true;
}

void CGameEngine::ShutDown() {
  // The application ends while its device and window still exist. The class goes last, because it
  // cannot be unregistered while a window of it is open.
  destroy();
  device_.reset();
  DestroyWindow(window_);
  window_ = nullptr;
  UnregisterClass(windowClass_, instance_);
}

// ---- the application ----

bool CGameEngine::StartApp() {
  HostSound::start();
  try {
    SystemStreams::create();
  } catch (DExceptionBase* raw) {
    CaughtException caught(raw);
    // Only an IOException turns into a plain false; any other exception goes on to the caller.
    if (!caught->isA(kIOException)) throw caught.release();
    return false;
  }
  application_ = ApplicationFactory::create();
  // The host application and the display are both in place before startApp runs.
  DMIDlet::setHostApplication(application_);
  display_ = new DDisplay(device_.get());
  try {
    application_->startApp();
  } catch (DExceptionBase* raw) {
    CaughtException caught(raw);
    MessageText::showError(
        MessageText::startAppException(caught->code, exceptionName(caught->code), caught->message));
    // The message names what failed when there is one; else the exception's name says it.
    const std::u16string what =
        caught->message[0] != 0 ? caught->message : exceptionName(caught->code);
    reportStartFailure("the start failed: " +
                       wince::toUtf8(what, wince::RawBytes::kEscaped).value_or("?"));
    return false;
  } catch (...) {
    MessageText::showError(MessageText::kStartAppUnknown);
    reportStartFailure("the start failed: unknown exception");
    display_.release();
    application_.release();
    return false;
  }
  // startApp can return normally and still have recorded a failure. That is reported here, but
  // isAlive alone decides whether the loop runs.
  if (!application_->startFailure().empty()) {
    reportStartFailure(wince::toUtf8(application_->startFailure(), wince::RawBytes::kEscaped)
                           .value_or("the application could not start"));
  }
  return application_->isAlive();
}

bool CGameEngine::tick() {
  if (splashShown_ != 0) {
    // The subtraction is right even when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32.
    // The splash ends once the count has moved on, and the application gets its first tick in the
    // next pass, not this one.
    if (static_cast<int32_t>(GetTickCount() - splashStartTime_) > 0) splashShown_ = 0;
    return true;
  }
  if (!application_) return false;
  application_->tick();
  // Asked after the tick, so an application that ended itself during it gets no further one.
  return application_->isAlive();
}

void CGameEngine::destroy() {
  SystemStreams::release();
  if (application_) application_->destroyApp(true);
  zan::microedition::lcdui::DFont::releaseCache();
  // The global references are cleared before application_, so none of them still names the
  // application when the engine lets go. The display is released after it.
  DMIDlet::current.release();
  DMIDlet::setHostApplication(nullptr);
  application_.release();
  display_.release();
}

// ---- input ----

void CGameEngine::pointerPressed(int32_t x, int32_t y) {
  // The counted pointer keeps the displayable alive through the call, even if the handler switches
  // to another one. The other input methods hold it the same way.
  DObjectPtr target = currentDisplayable();
  if (DCanvas* canvas = canvasOf(target)) canvas->pointerPressed(x, y);
}

void CGameEngine::pointerReleased(int32_t x, int32_t y) {
  DObjectPtr target = currentDisplayable();
  if (DCanvas* canvas = canvasOf(target)) canvas->pointerReleased(x, y);
}

void CGameEngine::pointerDragged(int32_t x, int32_t y) {
  DObjectPtr target = currentDisplayable();
  if (DCanvas* canvas = canvasOf(target)) canvas->pointerDragged(x, y);
}

void CGameEngine::keyPressed(int32_t deviceKey) {
  DObjectPtr target = currentDisplayable();
  DCanvas* canvas = canvasOf(target);
  if (canvas == nullptr) return;
  // A device key without a code on this platform gives no value and is dropped. Repeats and
  // releases go through the same mapping, so all three speak the same codes to the canvas.
  if (std::optional<int32_t> code = KeyMapping::map(deviceKey, platform())) {
    canvas->keyPressed(*code);
  }
}

void CGameEngine::keyRepeated(int32_t deviceKey) {
  DObjectPtr target = currentDisplayable();
  DCanvas* canvas = canvasOf(target);
  if (canvas == nullptr) return;
  if (std::optional<int32_t> code = KeyMapping::map(deviceKey, platform())) {
    canvas->keyRepeated(*code);
  }
}

void CGameEngine::keyReleased(int32_t deviceKey) {
  DObjectPtr target = currentDisplayable();
  DCanvas* canvas = canvasOf(target);
  if (canvas == nullptr) return;
  if (std::optional<int32_t> code = KeyMapping::map(deviceKey, platform())) {
    canvas->keyReleased(*code);
  }
}

void CGameEngine::deactivate() {
  HostSound::pause();
  if (application_) application_->pauseApp();
  // No tick runs while inactive: the displayable shows now what the pause made of it.
  DObjectPtr target = currentDisplayable();
  if (DCanvas* canvas = canvasOf(target)) canvas->hideNotify();
}

// The return is announced to the canvas only; the application itself simply gets ticks again from
// the run loop.
void CGameEngine::activate() {
  HostSound::resume();
  DObjectPtr target = currentDisplayable();
  if (DCanvas* canvas = canvasOf(target)) canvas->showNotify();
}

// ---- queries ----

int32_t CGameEngine::queryOrientation() {
  DEVMODE mode{};
  mode.dmSize = kDevModeSize;
  mode.dmFields = DM_DISPLAYORIENTATION;
  // CDS_TEST changes no setting; the call serves to fill in the orientation. Its result is not
  // needed: a record left zeroed reads as the usual orientation.
  ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr);
  const uint16_t reported = static_cast<uint16_t>(mode.dmDisplayOrientation);
  return reported == kTurnedOrientation ? kOrientationTurned : kOrientationUsual;
}

bool CGameEngine::queryIsSmartPhone() {
  WCHAR platformType[kPlatformTypeUnits] = {};
  // A failed query counts as not being a SmartPhone, so keys are then mapped as on a Pocket PC.
  if (SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof(platformType), platformType, 0) == FALSE) {
    return false;
  }
  return std::u16string_view(platformType) == kSmartPhone;
}

// ---- helpers ----

DObjectPtr CGameEngine::currentDisplayable() const {
  // There is no display before StartApp makes it or after destroy, and input arriving then finds
  // no target.
  if (!display_) return nullptr;
  return DObjectPtr(display_->getCurrent().rawGet());
}

PlatformType CGameEngine::platform() const {
  return smartPhone_ != 0 ? PlatformType::kSmartPhone : PlatformType::kPocketPC;
}

void CGameEngine::dispatchOne(bool wait) {
  MSG message{};
  if (wait) {
    // GetMessage answers 0 for WM_QUIT, which ends the run through running_, and -1 for an error,
    // when there is no valid message to dispatch and the loop just goes on.
    const BOOL answer = GetMessage(&message, nullptr, 0, 0);
    if (answer == 0) {
      running_ = 0;
      return;
    }
    if (answer == -1) return;
  } else if (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) == FALSE) {
    return;
  }
  TranslateMessage(&message);
  DispatchMessage(&message);
}

}  // namespace zan::host
