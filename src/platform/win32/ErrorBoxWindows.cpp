// Error boxes as windows of our own.
#include "platform/win32/ErrorBoxWindows.h"

#include <windowsx.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/win32/DpiChange.h"
#include "platform/win32/KeyMessages.h"
#include "platform/win32/Wide.h"
#include "scene/ErrorBoxLook.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kBoxClass[] = L"roofjumpErrorBox";
// kStyle and kExStyle are shared by outerSize, createWindow and the WM_DPICHANGED handler, so the
// frame they each compute is the frame the window really has.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// Grows a client size by the caption and borders of kStyle and kExStyle. Starting at the origin,
// left and top come out negative, so the width is left border plus client plus right border.
SIZE outerSize(int clientWidth, int clientHeight) {
  RECT r{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  return {r.right - r.left, r.bottom - r.top};
}

}  // namespace

// The return of RegisterClassExW is not checked. A second construction in the same process finds
// the class already registered, and CreateWindowExW goes on using that registration, which has the
// same procedure.
ErrorBoxWindows::ErrorBoxWindows(const scene::TextRasteriser& text, scene::Rect over, HWND owner)
    : ErrorBoxStack(std::make_unique<scene::ErrorBoxLook>(text), over), owner_(owner) {
  WNDCLASSEXW box{};
  box.cbSize = sizeof(box);
  box.lpfnWndProc = procedure;
  box.hInstance = GetModuleHandleW(nullptr);
  box.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  box.lpszClassName = kBoxClass;
  RegisterClassExW(&box);
}

// Only windows still listed are destroyed. closeWindow erases each entry it destroys, so no window
// is destroyed twice.
ErrorBoxWindows::~ErrorBoxWindows() {
  for (const Window& w : windows_) {
    DestroyWindow(w.window);
  }
}

void ErrorBoxWindows::createWindow(const Box& box) {
  // `place` gives the window's top-left and the client size. Only the size is grown to the outer
  // size; the position is used as given.
  const SIZE outer = outerSize(box.place.width, box.place.height);
  HWND window = CreateWindowExW(kExStyle, kBoxClass, wide(box.title).c_str(), kStyle,
                                box.place.left, box.place.top, outer.cx, outer.cy, owner_, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) {
    throw std::runtime_error(systemMessage(GetLastError()));
  }
  // The pointer is stored before the box is listed and shown. Until both are done, procedure finds
  // no id for this window and sends its messages to DefWindowProcW. That includes the ones
  // CreateWindowExW sends while it is still running.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  windows_.push_back({box.id, window});
  ShowWindow(window, SW_SHOW);
}

// The window's position is never changed here. The outer size is recomputed only when the frame's
// size changed, and the copy itself happens later, in WM_PAINT.
void ErrorBoxWindows::paintWindow(const Box& box, bool resized) {
  HWND window = windowOf(box.id);
  if (resized) {
    const SIZE outer = outerSize(box.frame.width(), box.frame.height());
    SetWindowPos(window, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(window, nullptr, FALSE);
}

void ErrorBoxWindows::raiseWindow(const Box& box) {
  HWND window = windowOf(box.id);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(window);
  SetFocus(window);
}

// An id that is not listed returns at once, so a second close of the same box does nothing. The
// entry is erased before focus moves and before DestroyWindow. Messages that reach the window
// meanwhile therefore find no id and go to DefWindowProcW, not to handle.
void ErrorBoxWindows::closeWindow(const Box& closed, const Box* next) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&closed](const Window& w) { return w.box == closed.id; });
  if (it == windows_.end()) {
    return;
  }
  HWND window = it->window;
  windows_.erase(it);
  // The keyboard goes on before the box goes, so that Windows does not hand
  // it to another program meanwhile.
  HWND to = next == nullptr ? owner_ : windowOf(next->id);
  // A null or hidden owner, such as the game window before it is shown, takes no focus.
  if (to != nullptr && IsWindowVisible(to)) {
    SetForegroundWindow(to);
    SetFocus(to);
  }
  DestroyWindow(window);
}

bool ErrorBoxWindows::keyboardAtGame() const {
  return GetForegroundWindow() == owner_ || GetActiveWindow() == owner_;
}

// Id 0 never matches, so 0 stays free to mean "no box", as boxOf returns it.
HWND ErrorBoxWindows::windowOf(scene::ErrorBoxId box) const {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [box](const Window& w) { return box != 0 && w.box == box; });
  return it == windows_.end() ? nullptr : it->window;
}

scene::ErrorBoxId ErrorBoxWindows::boxOf(HWND window) const {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [window](const Window& w) { return w.window == window; });
  return it == windows_.end() ? 0 : it->box;
}

void ErrorBoxWindows::keyDown(HWND window, unsigned virtualKey, char32_t character) {
  // For the game window boxOf yields 0, and the stack decides from that which box takes the key.
  ErrorBoxStack::keyDown(boxOf(window), keyOf(virtualKey, character));
}

LRESULT CALLBACK ErrorBoxWindows::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<ErrorBoxWindows*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) {
    if (const scene::ErrorBoxId box = self->boxOf(window)) {
      return self->handle(window, box, message, w, l);
    }
  }
  return DefWindowProcW(window, message, w, l);
}

LRESULT ErrorBoxWindows::handle(HWND window, scene::ErrorBoxId box, UINT message, WPARAM w,
                                LPARAM l) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      // The stack may no longer know the box. BeginPaint and EndPaint still run, so the invalid
      // region is validated and WM_PAINT stops repeating.
      if (const Box* shown = find(box)) {
        const scene::Framebuffer& frame = shown->frame;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = frame.width();
        // A negative height makes the bitmap top-down. The frame is copied pixel for pixel at the
        // client origin, with no scaling.
        info.bmiHeader.biHeight = -frame.height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(
            dc, 0, 0, static_cast<DWORD>(frame.width()), static_cast<DWORD>(frame.height()), 0, 0,
            0, static_cast<UINT>(frame.height()), frame.pixels().data(), &info, DIB_RGB_COLORS);
      }
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the box paints every pixel itself
    case WM_LBUTTONDOWN:
      if (pointerDown(box, GET_X_LPARAM(l), GET_Y_LPARAM(l))) {
        // Capture is taken only when the stack reports a press, so the button-up still arrives if
        // the pointer leaves the box.
        SetCapture(window);
      }
      return 0;
    case WM_LBUTTONUP:
      // Only capture taken by a press is released, which is when pressing is set.
      if (const Box* pressed = find(box); pressed != nullptr && pressed->pressing) {
        ReleaseCapture();  // before a release on OK closes the box, window and all
      }
      pointerUp(box, GET_X_LPARAM(l), GET_Y_LPARAM(l));
      return 0;
    case WM_CLOSE:
      // Closing goes through the stack rather than DefWindowProcW. Its default would destroy the
      // window directly and leave a stale entry in windows_ and in the stack.
      close(box);
      return 0;
    case WM_DPICHANGED:
      if (const Box* shown = find(box)) {
        // Keeps the client area at the frame's size under the new DPI, using the same styles the
        // window was created with.
        keepClientAtDpi(window, shown->frame.width(), shown->frame.height(), kStyle, kExStyle, w,
                        l);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

}  // namespace platform::win32
