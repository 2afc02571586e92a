// The game window on Windows.
#include "platform/win32/GameWindow.h"

#include <stdexcept>

#include "platform/win32/DpiChange.h"
#include "platform/win32/Wide.h"
#include "scene/DpiChange.h"
#include "scene/PixelScale.h"
#include "scene/ScreenPlacement.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kGameClass[] = L"roofjumpGame";
constexpr wchar_t kProgramClass[] = L"roofjumpProgram";
// WS_EX_TOOLWINDOW gives the game window no task-bar button, which is why the program's window
// exists.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;

// The icon from the program's resources (roofjump.rc), at a size.
HICON programIcon(int size) {
  // LR_SHARED leaves the icon to the system, so it is never destroyed here, and the same handle
  // can serve both classes.
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), L"ROOFJUMP", IMAGE_ICON, size, size, LR_SHARED));
}

// The program's window: it takes the task bar's clicks to the game window.
LRESULT CALLBACK programProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    // A task-bar click activates the hidden program window. Activation is passed on to its last
    // active popup, the game window or a box over it, and 0 is returned so the program window does
    // not keep it.
    case WM_ACTIVATE:
      if (LOWORD(w) != WA_INACTIVE) {
        // The enabled window in front: the game, or the box on top of it.
        if (HWND popup = GetLastActivePopup(window); popup != nullptr && popup != window) {
          SetActiveWindow(popup);
          return 0;
        }
      }
      break;
    case WM_CLOSE:
      // "Close window" on the task bar closes the game.
      if (HWND game = FindWindowExW(nullptr, nullptr, kGameClass, nullptr)) {
        PostMessageW(game, WM_CLOSE, 0, 0);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

void registerClasses(WNDPROC gameProcedure) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW program{};
  program.cbSize = sizeof(program);
  program.lpfnWndProc = programProcedure;
  program.hInstance = instance;
  program.hIcon = programIcon(GetSystemMetrics(SM_CXICON));
  program.hIconSm = programIcon(GetSystemMetrics(SM_CXSMICON));
  program.lpszClassName = kProgramClass;
  RegisterClassExW(&program);
  WNDCLASSEXW game{};
  game.cbSize = sizeof(game);
  // With CS_OWNDC, the GetDC calls in present and refreshRateHz get the window's own DC, keeping
  // its settings such as the stretch mode.
  game.style = CS_OWNDC;
  game.lpfnWndProc = gameProcedure;
  game.hInstance = instance;
  game.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  game.hIcon = program.hIcon;
  game.hIconSm = program.hIconSm;
  game.lpszClassName = kGameClass;
  RegisterClassExW(&game);
}

// The monitor's factor: from its DPI, as the desktop's rule has it (96 is
// 1, from 144 on at least 2).
int monitorScale() {
  using GetDpiForSystemFn = UINT(WINAPI*)();
  // 96 stays the answer when user32 is not found or the screen DC cannot be had.
  UINT dpi = 96;
  if (HMODULE user = GetModuleHandleW(L"user32.dll")) {
    // GetDpiForSystem is looked up at run time, so the program still loads where user32 lacks it.
    // Then the screen's LOGPIXELSY is used instead.
    if (auto get = reinterpret_cast<GetDpiForSystemFn>(
            reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForSystem")))) {
      dpi = get();
    } else if (HDC screen = GetDC(nullptr)) {
      dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
      ReleaseDC(nullptr, screen);
    }
  }
  return scene::desktopPixelScale("", std::to_string(dpi));
}

}  // namespace

// With no window, the monitor holding the point (0,0) is used, which with MONITOR_DEFAULTTOPRIMARY
// is the primary. If monitor info fails, the whole primary screen size stands in.
scene::Rect workArea(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  const HMONITOR monitor = window != nullptr
                               ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                               : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  if (GetMonitorInfoW(monitor, &info) == 0) {
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const RECT& r = info.rcWork;
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

GameWindow::GameWindow(const scene::WindowSpec& layout, const std::string& title, WNDPROC procedure,
                       int scale) {
  registerClasses(procedure);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const scene::Rect usable = workArea();
  scene::WindowScale chosen = scene::chooseWindowScale(
      scale, scale > 0 ? 1 : monitorScale(), layout.clientWidth, layout.clientHeight, usable);
  scale_ = chosen.scale;
  asked_ = scale;
  clientWidth_ = layout.clientWidth;
  clientHeight_ = layout.clientHeight;
  scaleNotice_ = std::move(chosen.notice);
  // Both the place and the size are multiplied. For example, a 320x200 client at (10,20) with
  // scale 2 becomes 640x400 at (20,40).
  const scene::Rect wanted{layout.left * scale_, layout.top * scale_, layout.clientWidth * scale_,
                           layout.clientHeight * scale_};
  RECT outer{0, 0, wanted.width, wanted.height};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  // AdjustWindowRectEx grows the rectangle outward from the origin. For instance, outer
  // {-3,-26,643,403} for 640x400 gives top 26, left 3, bottom 3 and right 3.
  const scene::FrameBorders borders{-outer.top, -outer.left, outer.bottom - wanted.height,
                                    outer.right - wanted.width};
  // at is where the client area goes. The window's own origin is at minus the left and top
  // borders, as CreateWindowExW below is given.
  const scene::ScreenPoint at = scene::placeOnScreen(wanted, borders, usable);

  // The program's window: on the task bar, nowhere on screen.
  program_ =
      CreateWindowExW(0, kProgramClass, wide(title).c_str(), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                      at.x, at.y, 0, 0, nullptr, nullptr, instance, nullptr);
  // Owned by program_, the game window stays above it. If program_ is null, the game window is
  // made with no owner.
  window_ = CreateWindowExW(kExStyle, kGameClass, wide(layout.caption).c_str(), kStyle,
                            at.x - borders.left, at.y - borders.top, outer.right - outer.left,
                            outer.bottom - outer.top, program_, nullptr, instance, nullptr);
  if (window_ == nullptr) {
    const std::string why = systemMessage(GetLastError());
    if (program_ != nullptr) {
      DestroyWindow(program_);
    }
    throw std::runtime_error("CreateWindowEx: " + why);
  }
}

// The game window goes first, then its owner, so the owner's destruction finds no owned window
// left to take down.
GameWindow::~GameWindow() {
  if (window_ != nullptr) {
    DestroyWindow(window_);
  }
  if (program_ != nullptr) {
    DestroyWindow(program_);
  }
}

scene::Rect GameWindow::screenArea() const {
  RECT client{};
  GetClientRect(window_, &client);
  POINT origin{0, 0};
  ClientToScreen(window_, &origin);
  // GetClientRect's origin is 0, so right and bottom are the client's width and height.
  return {origin.x, origin.y, client.right, client.bottom};
}

void GameWindow::show() {
  if (program_ != nullptr) {
    // SW_SHOWNA shows the window without activating it, so activation goes to the game window
    // next.
    ShowWindow(program_, SW_SHOWNA);  // its button on the task bar; it has no size
  }
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetFocus(window_);
  shown_ = true;
}

void GameWindow::present(const scene::Framebuffer& frame) {
  HDC dc = GetDC(window_);
  if (dc == nullptr) {
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = frame.width();
  info.bmiHeader.biHeight = -frame.height();  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const void* pixels = frame.pixels().data();
  // At scale 1 the frame is copied straight. Otherwise StretchDIBits draws it frame size times
  // scale_, for example 320x200 into 640x400.
  if (scale_ == 1) {
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(frame.width()),
                      static_cast<DWORD>(frame.height()), 0, 0, 0,
                      static_cast<UINT>(frame.height()), pixels, &info, DIB_RGB_COLORS);
  } else {
    SetStretchBltMode(dc, COLORONCOLOR);  // each pixel a block, nothing blended
    StretchDIBits(dc, 0, 0, frame.width() * scale_, frame.height() * scale_, 0, 0, frame.width(),
                  frame.height(), pixels, &info, DIB_RGB_COLORS, SRCCOPY);
  }
  // GdiFlush makes GDI draw the frame now rather than whenever it next flushes its batch.
  GdiFlush();
  ReleaseDC(window_, dc);
}

int GameWindow::refreshRateHz() const {
  HDC dc = GetDC(window_);
  const int hz = dc != nullptr ? GetDeviceCaps(dc, VREFRESH) : 0;
  if (dc != nullptr) {
    ReleaseDC(window_, dc);
  }
  // VREFRESH reports 0 or 1 for the hardware's default rate, and both become 60.
  return hz > 1 ? hz : 60;
}

void GameWindow::takeDpi(unsigned dpi, scene::Rect suggested) {
  // asked_ is passed rather than scale_, so the factor is chosen again by the same rule as at
  // start. The frame borders are measured at the new DPI.
  const scene::WindowAtDpi at = scene::windowAtDpi(
      asked_, static_cast<int>(dpi), clientWidth_, clientHeight_, suggested,
      frameBordersAt(kStyle, kExStyle, windowDpi(window_, dpi)), workAreaOf(suggested));
  scale_ = at.scale;
  SetWindowPos(window_, nullptr, at.frame.left, at.frame.top, at.frame.width, at.frame.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::win32
