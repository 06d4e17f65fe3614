// The keys that belong to the desktop window rather than to the program: F11 and Alt+Enter
// switch the window between desktop fullscreen and a window. They never become key messages,
// neither their presses, their repeats nor their releases; whether the window was fullscreen is
// not kept anywhere.
#pragma once

#include <cstdint>

namespace wince::detail {

struct WindowSystem;
struct WindowRecord;

// True when the desktop key event (an SDL key code and SDL key modifiers) is one of them and so
// used up; a first press switches the window, when there is one.
bool takeWindowStateKey(WindowSystem& system, WindowRecord* window, bool pressed, bool repeated,
                        int32_t sdlKey, uint16_t modifiers);
// Desktop fullscreen on or off; the window's picture is shown again at once in its new place.
void toggleFullscreen(WindowRecord& window);

}  // namespace wince::detail
