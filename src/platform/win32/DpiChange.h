// A window moved onto a monitor of another DPI, or whose monitor's DPI
// changed (WM_DPICHANGED, which the manifest's per-monitor awareness asks
// Windows to send): the game window takes the new factor and the rectangle
// Windows suggests (scene/DpiChange.h decides both); a box keeps its own
// size there; boxes opened later centre on the game window where it is now.
#pragma once

#include <windows.h>

#include "platform/win32/ErrorBoxWindows.h"
#include "platform/win32/GameWindow.h"
#include "scene/GameSession.h"
#include "scene/ScreenPlacement.h"

namespace platform::win32 {

// The frame around a client area of a window of `style` and `exStyle` at
// `dpi` (the system's DPI's frame before Windows 10's version 1607).
scene::FrameBorders frameBordersAt(DWORD style, DWORD exStyle, UINT dpi);

// The DPI `window` is drawn at now (GetDpiForWindow, Windows 10's version
// 1607 on): while Windows tells a window of a new DPI it already is that
// DPI. `told` where Windows cannot say.
UINT windowDpi(HWND window, UINT told);

// The work area of the monitor `area` lies on most.
scene::Rect workAreaOf(scene::Rect area);

// WM_DPICHANGED's suggested rectangle (its LPARAM), in the core's terms.
scene::Rect suggestedRect(LPARAM l);

// WM_DPICHANGED for a window whose client area stays `clientWidth` x
// `clientHeight`, its frame that of `style` and `exStyle`: an error box.
void keepClientAtDpi(HWND window, int clientWidth, int clientHeight, DWORD style, DWORD exStyle,
                     WPARAM w, LPARAM l);

// WM_DPICHANGED for the game window: the new factor and place, the boxes'
// place, and the frame shown again at its new size.
void followDpiChange(GameWindow& window, ErrorBoxWindows& boxes, scene::GameSession& session,
                     WPARAM w, LPARAM l);

}  // namespace platform::win32
