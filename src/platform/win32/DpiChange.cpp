// The game window and its boxes at a new DPI.
#include "platform/win32/DpiChange.h"

#include "scene/DpiChange.h"

namespace platform::win32 {

// Measures the borders by growing a 100 x 100 client rectangle: one grown to {-8, -31, 108, 108}
// gives 31, 8, 8 and 8, in the order top, left, bottom, right as built here.
scene::FrameBorders frameBordersAt(DWORD style, DWORD exStyle, UINT dpi) {
  using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  RECT outer{0, 0, 100, 100};
  // The per-DPI call is looked up at run time, so the program still loads where user32 lacks it;
  // when it is missing or fails, the system DPI's frame is used.
  HMODULE user = GetModuleHandleW(L"user32.dll");
  const auto adjust = user != nullptr ? reinterpret_cast<AdjustForDpiFn>(reinterpret_cast<void*>(
                                            GetProcAddress(user, "AdjustWindowRectExForDpi")))
                                      : nullptr;
  if (adjust == nullptr || adjust(&outer, style, FALSE, exStyle, dpi) == 0) {
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  }
  return {-outer.top, -outer.left, outer.bottom - 100, outer.right - 100};
}

UINT windowDpi(HWND window, UINT told) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  HMODULE user = GetModuleHandleW(L"user32.dll");
  const auto get = user != nullptr ? reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
                                         GetProcAddress(user, "GetDpiForWindow")))
                                   : nullptr;
  // A missing function or a 0 answer falls back to `told`.
  const UINT dpi = get != nullptr ? get(window) : 0;
  return dpi != 0 ? dpi : told;
}

scene::Rect workAreaOf(scene::Rect area) {
  const RECT r{area.left, area.top, area.right(), area.bottom()};
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // With no monitor info, the work area from workArea() is used instead.
  if (GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info) == 0) {
    return workArea();
  }
  const RECT& w = info.rcWork;
  return {w.left, w.top, w.right - w.left, w.bottom - w.top};
}

scene::Rect suggestedRect(LPARAM l) {
  // `l` must be WM_DPICHANGED's rectangle; its right and bottom edges become a width and height.
  const RECT& r = *reinterpret_cast<const RECT*>(l);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void keepClientAtDpi(HWND window, int clientWidth, int clientHeight, DWORD style, DWORD exStyle,
                     WPARAM w, LPARAM l) {
  const scene::Rect frame = scene::frameOnSuggested(
      clientWidth, clientHeight, frameBordersAt(style, exStyle, windowDpi(window, HIWORD(w))),
      suggestedRect(l));
  SetWindowPos(window, nullptr, frame.left, frame.top, frame.width, frame.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void followDpiChange(GameWindow& window, ErrorBoxWindows& boxes, scene::GameSession& session,
                     WPARAM w, LPARAM l) {
  // The window takes its new place before the boxes are centred on screenArea(), so they follow
  // where it is now.
  window.takeDpi(HIWORD(w), suggestedRect(l));
  boxes.placeOver(window.screenArea());
  session.exposed();
}

}  // namespace platform::win32
