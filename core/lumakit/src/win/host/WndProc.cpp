/*
 * Turns window messages into calls on the engine, and answers the ones it handles with 0 so that
 * the system's default action does not run as well. Activation, keys and stylus messages are
 * unpacked from the two message parameters and passed straight on. Painting draws nothing but the
 * splash. Closing merely clears the engine's running flag, which leaves the loop and the shut-down
 * after it to take the window down.
 */
#include "win/host/WndProc.h"

#include "win/host/AygShell.h"
#include "win/host/CGameEngine.h"
#include "wince/WinCE.h"

namespace zan::host {

namespace {

constexpr LRESULT kHandled = 0;

// The stylus position: x in the low 16 bits, y in the high 16 bits, both unsigned.
int32_t pointX(LPARAM lParam) {
  // For example, an lParam of 0x00500078 gives x = 0x78 = 120 here and y = 0x50 = 80 below.
  return LOWORD(static_cast<uintptr_t>(lParam));
}
int32_t pointY(LPARAM lParam) {
  return HIWORD(static_cast<uintptr_t>(lParam));
}

// The splash bitmap, centred in the client area, while the engine still shows it.
void paintSplash(CGameEngine& engine, HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  PAINTSTRUCT paint{};
  // BeginPaint and EndPaint run even when there is no splash to draw: they mark the area as
  // painted, and without them the system would keep sending WM_PAINT.
  HDC context = BeginPaint(window, &paint);
  HBITMAP bitmap = engine.splashBitmap();
  if (bitmap != nullptr && engine.isSplashShown()) {
    HDC memory = CreateCompatibleDC(context);
    SelectObject(memory, bitmap);
    BITMAP size{};
    GetObject(bitmap, sizeof(size), &size);
    // Half the spare room goes on either side: a client width of 240 and a bitmap of 200 give x =
    // 20. A bitmap larger than the window gets a negative offset and loses both edges evenly.
    BitBlt(context, (client.right - size.bmWidth - client.left) >> 1,
           (client.bottom - size.bmHeight - client.top) >> 1, size.bmWidth, size.bmHeight, memory,
           0, 0, SRCCOPY);
    DeleteDC(memory);
  }
  EndPaint(window, &paint);
}

void activation(CGameEngine& engine, WPARAM wParam) {
  // The high word carries the minimised state, so the low word alone is compared.
  if (static_cast<int16_t>(LOWORD(wParam)) == static_cast<int16_t>(WA_INACTIVE)) {
    // The flag changes before the engine is called, so code reached from that call already reads
    // the new state.
    engine.setInactive(true);
    engine.deactivate();
  } else {
    engine.setInactive(false);
    engine.activate();
  }
}

void keyDown(CGameEngine& engine, WPARAM wParam, LPARAM lParam) {
  const int32_t key = static_cast<int32_t>(wParam);
  // The bit is set when the key was already down before this message, which marks an auto-repeat.
  if ((lParam & kKeyWasDownBit) != 0) {
    engine.keyRepeated(key);
  } else {
    engine.keyPressed(key);
  }
}

}  // namespace

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CGameEngine* engine = CGameEngine::instance;
  if (engine == nullptr) return DefWindowProc(window, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
    case WM_SETTINGCHANGE:
      return kHandled;
    case WM_DESTROY:
      AygShell::fullScreen(window, AygShell::kShowTaskBarAndIcons);
      return kHandled;
    case WM_ACTIVATE:
      activation(*engine, wParam);
      return kHandled;
    case WM_PAINT:
      paintSplash(*engine, window);
      return kHandled;
    case WM_CLOSE:
      // The default handling of WM_CLOSE would destroy the window at once, while the engine still
      // uses it.
      engine->stopRunning();
      return kHandled;
    case WM_KEYDOWN:
      keyDown(*engine, wParam, lParam);
      return kHandled;
    case WM_KEYUP:
      engine->keyReleased(static_cast<int32_t>(wParam));
      return kHandled;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // Sent, not posted: this procedure is re-entered and the running flag is already cleared
        // when the call returns.
        SendMessage(window, WM_CLOSE, 0, 0);
        return kHandled;
      }
      return DefWindowProc(window, message, wParam, lParam);
    case WM_MOUSEMOVE:
      // Moves without the left button held are swallowed, so a drag is reported just between press
      // and release.
      if ((wParam & MK_LBUTTON) != 0) engine->pointerDragged(pointX(lParam), pointY(lParam));
      return kHandled;
    case WM_LBUTTONDOWN:
      engine->pointerPressed(pointX(lParam), pointY(lParam));
      return kHandled;
    case WM_LBUTTONUP:
      engine->pointerReleased(pointX(lParam), pointY(lParam));
      return kHandled;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace zan::host
