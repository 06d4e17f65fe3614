/*
 * Checks the calls around a window that are not about messages: settings read from the
 * environment, resources loaded by number, memory bitmaps and the message box. Most of them need
 * no window. The settings tests wrap each case in a ScopedSetting, so that no value leaks into the
 * next case or test. The last test joins the parts: it loads a bitmap, copies it through a memory
 * context between BeginPaint and EndPaint, and reads the result back from the SDL surface.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>

#include "support/WindowTestWindow.h"
#include "wince/WinCE.h"
#include "wince/WindowHandle.h"
#include "wince/WindowTesting.h"

namespace {

// Sets an environment variable for one test and puts it back afterwards.
class ScopedSetting {
 public:
  // A null value means the variable is to be unset. The name is kept as a pointer and must outlive
  // this object, which the string literals used here do.
  ScopedSetting(const char* name, const char* value) : name_(name) {
    if (const char* previous = getenv(name)) {
      // Copied before the variable is changed, because the text getenv points to may not survive
      // setenv.
      previous_ = previous;
      had_ = true;
    }
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedSetting() {
    if (had_) {
      setenv(name_, previous_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string previous_;
  // Tells a variable that was set to an empty text from one that was not set at all; the first is
  // restored, the second removed.
  bool had_ = false;
};

// One list answers both questions: dialogs and pictures are skipped on the drivers that show
// nothing, and waiting for events only polls on those that read no input either.
TEST(WindowSystemTest, HeadlessVideoDriversShowNothingAndTheDummyOnesDeliverNoEvents) {
  struct DriverCase {
    const char* name;
    bool showsNothing;
    bool deliversEvents;
  };
  for (const DriverCase& driver :
       {DriverCase{"dummy", true, false}, DriverCase{"offscreen", true, false},
        DriverCase{"evdev", true, true}, DriverCase{"x11", false, true},
        DriverCase{"wayland", false, true}}) {
    EXPECT_EQ(wince::showsNothing(driver.name), driver.showsNothing) << driver.name;
    EXPECT_EQ(wince::deliversEvents(driver.name), driver.deliversEvents) << driver.name;
  }
}

TEST(WindowSystemTest, TheScreenIsTheEmulatedDeviceScreen) {
  struct Case {
    const char* setting;
    int width, height;
  };
  // The setting must be exactly two numbers joined by x or X. A missing number, a sign, a zero
  // size, a third number or too large a one gives up the whole setting, so "480x" yields 240 by
  // 320 and not 480 by 320.
  const Case cases[] = {
      {nullptr, 240, 320}, {"480x640", 480, 640},  {"480X640", 480, 640},   {"320x240", 320, 240},
      {"", 240, 320},      {"480", 240, 320},      {"480x", 240, 320},      {"x640", 240, 320},
      {"0x0", 240, 320},   {"-480x640", 240, 320}, {"480x640x2", 240, 320}, {"99999x640", 240, 320},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.setting ? entry.setting : "(unset)");
    // The setting changes from case to case within one process, so the size has to follow the
    // environment and cannot be kept from the first call.
    ScopedSetting screen("SUNNYBEADS_SCREEN", entry.setting);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), entry.width);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), entry.height);
  }
  // An unknown metric answers 0.
  EXPECT_EQ(GetSystemMetrics(99), 0);
}

TEST(WindowSystemTest, TheDisplaySettingsAnswerTheUsualOrientation) {
  DEVMODE mode{};
  mode.dmSize = sizeof(DEVMODE);
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = DMDO_180;
  // CDS_TEST with this field only asks: the answer is written back into the structure, replacing
  // the DMDO_180 set above. The same call without the flag asks for a real change and is refused.
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr),
            DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(mode.dmDisplayOrientation, DMDO_0);
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, 0, nullptr), DISP_CHANGE_BADMODE);
  // A size other than that of the structure is refused, as is a missing structure.
  mode.dmSize = 100;
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr),
            DISP_CHANGE_BADPARAM);
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, nullptr, nullptr, CDS_TEST, nullptr),
            DISP_CHANGE_BADPARAM);
}

TEST(WindowSystemTest, ThePlatformTypeComesFromTheEnvironment) {
  struct Case {
    const char* setting;
    std::u16string type;
  };
  // The comparison minds upper and lower case, so "smartphone" counts as unknown and falls back to
  // PocketPC.
  const Case cases[] = {{nullptr, u"PocketPC"},
                        {"SmartPhone", u"SmartPhone"},
                        {"smartphone", u"PocketPC"},
                        {"PocketPC", u"PocketPC"}};
  for (const Case& entry : cases) {
    ScopedSetting platform("SUNNYBEADS_PLATFORM", entry.setting);
    WCHAR buffer[255] = {u'?'};
    // The size is passed in bytes, not characters. The leading question mark would remain if the
    // call succeeded without writing.
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof buffer, buffer, 0));
    EXPECT_EQ(std::u16string(buffer), entry.type);
  }
}

TEST(WindowSystemTest, StringResourcesAreTheTitleAndTheClass) {
  WCHAR buffer[256];
  EXPECT_EQ(LoadString(nullptr, 101, buffer, 256), 10);
  EXPECT_EQ(std::u16string(buffer), u"SunnyBeads");
  EXPECT_EQ(LoadString(nullptr, 102, buffer, 256), 10);
  EXPECT_EQ(std::u16string(buffer), u"GameEngine");
  // The buffer length includes the closing zero, so 6 leaves room for five letters, and the return
  // value counts letters only.
  EXPECT_EQ(LoadString(nullptr, 101, buffer, 6), 5);
  EXPECT_EQ(std::u16string(buffer), u"Sunny");
  EXPECT_EQ(LoadString(nullptr, 103, buffer, 256), 0);
  // An unknown number still writes an empty string, so "Sunny" from the call before does not
  // linger.
  EXPECT_EQ(buffer[0], 0);
}

TEST(WindowSystemTest, TheOtherResourcesExistByNumber) {
  HBITMAP splash = LoadBitmap(nullptr, MAKEINTRESOURCE(101));
  ASSERT_NE(splash, nullptr);
  BITMAP size{};
  EXPECT_EQ(GetObject(splash, sizeof(size), &size), static_cast<int>(sizeof(BITMAP)));
  EXPECT_GT(size.bmWidth, 0);
  EXPECT_GT(size.bmHeight, 0);
  EXPECT_LE(size.bmWidth, 240);
  EXPECT_LE(size.bmHeight, 320);
  // A buffer of 4 bytes cannot hold a BITMAP, so the answer is 0. A deleted bitmap gives the same
  // answer below.
  EXPECT_EQ(GetObject(splash, 4, &size), 0);
  EXPECT_TRUE(DeleteObject(splash));
  EXPECT_EQ(GetObject(splash, sizeof(size), &size), 0);
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(102)), nullptr);
  EXPECT_NE(LoadIcon(nullptr, MAKEINTRESOURCE(103)), nullptr);
  // Numbers count separately for each kind: 101 is a bitmap and a string but not an icon.
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(101)), nullptr);
  EXPECT_NE(LoadCursor(nullptr, MAKEINTRESOURCE(104)), nullptr);
  EXPECT_NE(GetStockObject(WHITE_BRUSH), nullptr);
}

TEST(WindowSystemTest, NoDeviceLibraryExists) {
  HMODULE shell = LoadLibrary(u"aygshell.dll");
  EXPECT_EQ(shell, nullptr);
  // The null module from the failed load is passed on deliberately; both the wide and the narrow
  // form must answer null.
  EXPECT_EQ(GetProcAddress(shell, u"SHFullScreen"), nullptr);
  EXPECT_EQ(GetProcAddress(shell, "SHFullScreen"), nullptr);
}

TEST(WindowSystemTest, AMessageBoxWritesToStandardError) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(
      MessageBox(nullptr, u"GameEngine already exists! \u00e9", u"Error!", MB_OK | MB_ICONSTOP), 1);
  // The text leaves as UTF-8, so the single character U+00E9 becomes the two bytes C3 A9. The
  // caption comes first, and a newline closes the line.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Error!: GameEngine already exists! \xc3\xa9\n");
}

TEST(WindowSystemTest, MemoryCopiesAreClippedToBothBitmaps) {
  HBITMAP splash = LoadBitmap(nullptr, MAKEINTRESOURCE(101));
  HBITMAP other = LoadBitmap(nullptr, MAKEINTRESOURCE(101));
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  // SelectObject returns what was selected before. It is kept so that the splash can be taken out
  // of the context again and then deleted.
  HGDIOBJ previous = SelectObject(from, splash);
  ASSERT_NE(previous, nullptr);
  ASSERT_NE(SelectObject(to, other), nullptr);
  EXPECT_EQ(SelectObject(to, splash), nullptr);  // one context at a time
  EXPECT_FALSE(DeleteObject(splash));            // still selected
  // The target starts outside the bitmap and is far larger than it, yet the call succeeds on the
  // part that overlaps. A raster operation other than SRCCOPY is refused.
  EXPECT_TRUE(BitBlt(to, -5, -5, 1000, 1000, from, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(to, 0, 0, 10, 10, from, 0, 0, 0x00EE0086));
  EXPECT_EQ(SelectObject(from, previous), splash);
  EXPECT_TRUE(DeleteDC(from));
  // This context goes while the other bitmap is still selected in it, which releases the bitmap
  // for the DeleteObject below.
  EXPECT_TRUE(DeleteDC(to));
  EXPECT_FALSE(DeleteDC(to));
  EXPECT_TRUE(DeleteObject(splash));
  EXPECT_TRUE(DeleteObject(other));
}

class WindowPaintTest : public windowtest::WindowTest {};

// Returns the pixel as 0xRRGGBB whatever the surface's own format, so colours can be compared
// directly. Rows are pitch bytes apart, which may be more than the width needs, and memcpy avoids
// an unaligned read.
Uint32 windowPixel(SDL_Surface* surface, int x, int y) {
  Uint32 raw = 0;
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  std::memcpy(&raw, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  Uint8 red = 0, green = 0, blue = 0;
  SDL_GetRGB(raw, surface->format, &red, &green, &blue);
  return (Uint32{red} << 16) | (Uint32{green} << 8) | blue;
}

TEST_F(WindowPaintTest, TheSplashIsCopiedIntoTheWindowCentredAndEnlarged) {
  // Fixes the scale at 2 with no offset, so device pixel (x, y) starts at window pixel (2x, 2y) on
  // any desktop.
  ASSERT_TRUE(wince::setWindowPicture(window, {2, 0, 0, 240, 320}));
  HBITMAP splash = LoadBitmap(nullptr, MAKEINTRESOURCE(101));
  PAINTSTRUCT paint;
  HDC context = BeginPaint(window, &paint);
  ASSERT_NE(context, nullptr);
  RECT client;
  GetClientRect(window, &client);
  HDC memory = CreateCompatibleDC(context);
  SelectObject(memory, splash);
  BITMAP size{};
  GetObject(splash, sizeof(size), &size);
  // Half of what the splash leaves free: a width of 200 on 240 would give x = 20, and so window
  // pixel 40.
  int x = (client.right - size.bmWidth - client.left) >> 1;
  int y = (client.bottom - size.bmHeight - client.top) >> 1;
  ASSERT_TRUE(BitBlt(context, x, y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY));
  DeleteDC(memory);
  EndPaint(window, &paint);

  // The frame of the picture, read back from the window: every device pixel is 2 x 2.
  SDL_Surface* surface = SDL_GetWindowSurface(wince::testing::DesktopWindowOf(window));
  ASSERT_NE(surface, nullptr);
  Uint32 corner = windowPixel(surface, 2 * x, 2 * y);
  EXPECT_EQ(windowPixel(surface, 2 * x + 1, 2 * y + 1), corner);
  // This needs x and y to be at least 1, so the splash must be two or more pixels smaller than the
  // screen each way.
  EXPECT_NE(windowPixel(surface, 2 * x - 1, 2 * y - 1), corner);  // outside: never painted
  Uint32 middle = windowPixel(surface, 2 * (x + size.bmWidth / 2), 2 * (y + size.bmHeight / 2));
  // A middle that differs from the frame shows that the picture itself was copied and not one flat
  // colour.
  EXPECT_NE(middle, corner);
  DeleteObject(splash);
}

}  // namespace
