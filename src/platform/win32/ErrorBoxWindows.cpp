// Error boxes as windows of our own.
#include "platform/win32/ErrorBoxWindows.h"

#include <windowsx.h>

#include <algorithm>
#include <iostream>

#include "platform/win32/DpiChange.h"
#include "platform/win32/KeyMessages.h"
#include "platform/win32/Wide.h"
#include "scene/TypedKeys.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kBoxClass[] = L"roofjumpErrorBox";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

SIZE outerSize(int clientWidth, int clientHeight) {
  RECT r{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&r, kStyle, FALSE, kExStyle);
  return {r.right - r.left, r.bottom - r.top};
}

bool inside(scene::Rect r, int x, int y) {
  return x >= r.left && x < r.right() && y >= r.top && y < r.bottom();
}

}  // namespace

ErrorBoxWindows::ErrorBoxWindows(const scene::TextRasteriser& text, scene::Rect over, HWND owner)
    : look_(text), over_(over), owner_(owner) {
  WNDCLASSEXW box{};
  box.cbSize = sizeof(box);
  box.lpfnWndProc = procedure;
  box.hInstance = GetModuleHandleW(nullptr);
  box.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  box.lpszClassName = kBoxClass;
  RegisterClassExW(&box);
}

ErrorBoxWindows::~ErrorBoxWindows() {
  for (const auto& box : boxes_) {
    DestroyWindow(box->window);
  }
}

scene::ErrorBoxId ErrorBoxWindows::open(std::string_view title, std::string_view message) {
  auto box = std::make_unique<Box>();
  box->message = std::string(message);
  const scene::ErrorBoxLook::Size size = look_.sizeFor(box->message, box->count);
  const SIZE outer = outerSize(size.width, size.height);
  const int cascade = scene::ErrorBoxLook::cascade(boxes_.size());
  const int left = over_.left + (over_.width - size.width) / 2 + cascade;
  const int top = over_.top + (over_.height - size.height) / 2 + cascade;
  box->frame = scene::Framebuffer(size.width, size.height);
  box->ok = look_.draw(box->frame, box->message, box->count, false);
  box->window =
      CreateWindowExW(kExStyle, kBoxClass, wide(title).c_str(), kStyle, left, top, outer.cx,
                      outer.cy, owner_, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (box->window == nullptr) {
    // Without a box the player would never see the message: keep it somewhere.
    std::cerr << title << ": " << message << " (no error box: " << systemMessage(GetLastError())
              << ")\n";
    return 0;
  }
  SetWindowLongPtrW(box->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  box->id = ++lastId_;
  HWND window = box->window;
  boxes_.push_back(std::move(box));
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(window);
  return lastId_;
}

bool ErrorBoxWindows::isOpen(scene::ErrorBoxId id) const {
  return id != 0 &&
         std::any_of(boxes_.begin(), boxes_.end(), [id](const auto& b) { return b->id == id; });
}

void ErrorBoxWindows::resize(Box& box) {
  const scene::ErrorBoxLook::Size size = look_.sizeFor(box.message, box.count);
  // The box grows to fit the count's line (never shrinks, so it does not
  // twitch as the digits change).
  const int width = std::max(size.width, box.frame.width());
  const int height = std::max(size.height, box.frame.height());
  if (width != box.frame.width() || height != box.frame.height()) {
    const SIZE outer = outerSize(width, height);
    SetWindowPos(box.window, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    box.frame = scene::Framebuffer(width, height);
  }
  box.ok = look_.draw(box.frame, box.message, box.count, box.pressing);
  InvalidateRect(box.window, nullptr, FALSE);
}

void ErrorBoxWindows::repeat(scene::ErrorBoxId id, std::size_t count) {
  auto it = std::find_if(boxes_.begin(), boxes_.end(), [id](const auto& b) { return b->id == id; });
  if (it == boxes_.end()) {
    return;
  }
  Box& box = **it;
  box.count = count;
  resize(box);
  // Only a player at the game window, whose keys go to the box on top, has
  // this box brought to the front; one busy with another box or program
  // keeps the keyboard where it is.
  if (GetForegroundWindow() == owner_ || GetActiveWindow() == owner_) {
    SetWindowPos(box.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(box.window);
    SetFocus(box.window);
    std::rotate(it, it + 1, boxes_.end());
  }
}

HWND ErrorBoxWindows::windowOf(scene::ErrorBoxId id) const {
  auto it = std::find_if(boxes_.begin(), boxes_.end(), [id](const auto& b) { return b->id == id; });
  return it == boxes_.end() ? nullptr : (*it)->window;
}

bool ErrorBoxWindows::owns(HWND window) const {
  return std::any_of(boxes_.begin(), boxes_.end(),
                     [window](const auto& b) { return b->window == window; });
}

ErrorBoxWindows::Box* ErrorBoxWindows::find(HWND window) {
  auto it = std::find_if(boxes_.begin(), boxes_.end(),
                         [window](const auto& b) { return b->window == window; });
  return it == boxes_.end() ? nullptr : it->get();
}

void ErrorBoxWindows::close(HWND window) {
  auto closed = std::find_if(boxes_.begin(), boxes_.end(),
                             [window](const auto& b) { return b->window == window; });
  if (closed == boxes_.end()) {
    return;
  }
  std::unique_ptr<Box> box = std::move(*closed);
  boxes_.erase(closed);
  // The keyboard goes on before the box goes, so that Windows does not hand
  // it to another program meanwhile.
  HWND next = boxes_.empty() ? owner_ : boxes_.back()->window;
  if (next != nullptr && IsWindowVisible(next)) {
    SetForegroundWindow(next);
    SetFocus(next);
  }
  DestroyWindow(box->window);
}

void ErrorBoxWindows::keyDown(HWND window, unsigned virtualKey, char32_t character) {
  Box* box = find(window);
  if (box == nullptr && !boxes_.empty()) {
    box = boxes_.back().get();
  }
  if (box != nullptr && scene::closesErrorBox(keyOf(virtualKey, character))) {
    close(box->window);
  }
}

void ErrorBoxWindows::paint(const Box& box, HDC dc) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = box.frame.width();
  info.bmiHeader.biHeight = -box.frame.height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(
      dc, 0, 0, static_cast<DWORD>(box.frame.width()), static_cast<DWORD>(box.frame.height()), 0, 0,
      0, static_cast<UINT>(box.frame.height()), box.frame.pixels().data(), &info, DIB_RGB_COLORS);
}

LRESULT CALLBACK ErrorBoxWindows::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<ErrorBoxWindows*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self != nullptr) {
    if (Box* box = self->find(window)) {
      return self->handle(*box, message, w, l);
    }
  }
  return DefWindowProcW(window, message, w, l);
}

LRESULT ErrorBoxWindows::handle(Box& box, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(box.window, &ps);
      paint(box, dc);
      EndPaint(box.window, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the box paints every pixel itself
    case WM_LBUTTONDOWN:
      if (inside(box.ok, GET_X_LPARAM(l), GET_Y_LPARAM(l))) {
        box.pressing = true;
        SetCapture(box.window);
        look_.drawButton(box.frame, box.ok, true);
        InvalidateRect(box.window, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (box.pressing) {
        ReleaseCapture();
        box.pressing = false;
        if (inside(box.ok, GET_X_LPARAM(l), GET_Y_LPARAM(l))) {
          close(box.window);  // `box` is gone from here on
          return 0;
        }
        look_.drawButton(box.frame, box.ok, false);
        InvalidateRect(box.window, nullptr, FALSE);
      }
      return 0;
    case WM_CLOSE:
      close(box.window);
      return 0;
    case WM_DPICHANGED:
      keepClientAtDpi(box.window, box.frame.width(), box.frame.height(), kStyle, kExStyle, w, l);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(box.window, message, w, l);
}

}  // namespace platform::win32
