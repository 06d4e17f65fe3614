// The procedure of the host's one window: messages become calls on the engine
// (CGameEngine::instance), which forwards input to the current displayable. Without an engine
// every message goes to DefWindowProc.
#pragma once

#include "wince/WinCE.h"

namespace zan::host {

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zan::host
