// The message loop: messages, ticks, frames.
#include "platform/win32/MessageLoop.h"

#include <timeapi.h>

#include "platform/win32/DpiChange.h"

namespace platform::win32 {

namespace {

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

constexpr UINT_PTR kModalTimer = 1;

scene::KeyModifiers heldNow(UINT message) {
  scene::KeyModifiers held;
  held.control = GetKeyState(VK_CONTROL) < 0;
  held.alt = GetKeyState(VK_MENU) < 0 || message == WM_SYSKEYDOWN || message == WM_SYSCHAR;
  // Windows reports AltGr as the left control and the right Alt together,
  // which the key rules take for AltGr already.
  return held;
}

// What the key types with no modifier (0 for none, or a dead key).
char32_t ownCharacter(WPARAM virtualKey) {
  const UINT c = MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR);
  return (c & 0x80000000U) != 0 ? 0 : static_cast<char32_t>(c & 0xFFFF);
}

// The game window as the turn sees it: once it is on screen, the error boxes
// that open from then on belong to it.
class BoxOwningWindow final : public scene::Display {
 public:
  BoxOwningWindow(GameWindow& window, ErrorBoxWindows& boxes) : window_(window), boxes_(boxes) {}
  bool shown() const override { return window_.shown(); }
  void show() override {
    window_.show();
    boxes_.setOwner(window_.handle());
  }
  void present(const scene::Framebuffer& frame) override { window_.present(frame); }

 private:
  GameWindow& window_;
  ErrorBoxWindows& boxes_;
};

}  // namespace

MessageLoop::MessageLoop(scene::GameSession& session, const QpcClock& clock, GameWindow& window,
                         ErrorBoxWindows& boxes)
    : session_(session), clock_(clock), boxes_(boxes), window_(&window) {
  timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                  TIMER_ALL_ACCESS);
  fineTimer_ = timer_ != nullptr;
  if (timer_ == nullptr) {
    // Before Windows 10 (1803): a plain timer, with the system's timer
    // resolution raised to a millisecond while the game runs.
    timer_ = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    timeBeginPeriod(1);
  }
  SetWindowLongPtrW(window.handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageLoop::~MessageLoop() {
  SetWindowLongPtrW(window_->handle(), GWLP_USERDATA, 0);
  if (!fineTimer_) {
    timeEndPeriod(1);
  }
  if (timer_ != nullptr) {
    CloseHandle(timer_);
  }
}

LRESULT CALLBACK MessageLoop::windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  auto* self = reinterpret_cast<MessageLoop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) {
    return DefWindowProcW(window, message, w, l);
  }
  return self->handle(message, w, l);
}

LRESULT MessageLoop::handle(UINT message, WPARAM w, LPARAM l) {
  HWND window = window_->handle();
  switch (message) {
    case WM_CLOSE:
      closed_ = true;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      session_.exposed();  // the last frame again, at the next turn
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // every pixel is the game's
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
      SetTimer(window, kModalTimer, USER_TIMER_MINIMUM, nullptr);
      return 0;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
      KillTimer(window, kModalTimer);
      return 0;
    case WM_DPICHANGED:
      followDpiChange(*window_, boxes_, session_, w, l);
      return 0;
    case WM_ACTIVATEAPP:
      pads_.inFront(w != FALSE);
      break;
    case WM_TIMER:
      if (w == kModalTimer) {
        cycle();
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

// Keys, whichever window they went to: the game's cycle says whose they are.
bool MessageLoop::key(const MSG& message) {
  const bool inBox = boxes_.owns(message.hwnd);
  if (!inBox && (window_ == nullptr || message.hwnd != window_->handle())) {
    return false;
  }
  const auto virtualKey = static_cast<unsigned>(message.wParam);
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const char32_t own = ownCharacter(message.wParam);
      const std::string typed = keys_.keyDown(virtualKey, own, heldNow(message.message));
      if (session_.keyDown(static_cast<int>(virtualKey), typed, inBox) ==
          scene::GameSession::To::Box) {
        boxes_.keyDown(message.hwnd, virtualKey, own);
      }
      TranslateMessage(&message);  // posts the characters it types
      // Alt+F4 still closes the window the way Windows does.
      return !(message.message == WM_SYSKEYDOWN && virtualKey == VK_F4);
    }
    case WM_CHAR:
    case WM_SYSCHAR:
      session_.keyText(keys_.character(static_cast<wchar_t>(message.wParam)), inBox);
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      session_.keyUp(static_cast<int>(virtualKey), inBox);
      return true;
    default:
      return false;
  }
}

void MessageLoop::run(const std::function<bool()>& stop) {
  while (!closed_) {
    MSG message;
    while (!closed_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
      if (message.message == WM_QUIT) {
        closed_ = true;
        break;
      }
      if (!key(message)) {
        DispatchMessageW(&message);
      }
    }
    if (closed_) {
      break;  // not one more tick once the window is closed
    }
    cycle();
    if (stop && stop()) {
      break;
    }
    waitUntil(pads_.wakeAt(session_.wakeAt()));
  }
}

void MessageLoop::cycle() {
  pads_.poll(clock_.now(), session_, [this] { boxes_.closeTop(); });
  // An error at start-up keeps the window hidden until its box is closed.
  BoxOwningWindow display(*window_, boxes_);
  session_.turn(display, scene::GameSession::Show::WhenNoBoxIsOpen);
}

void MessageLoop::waitUntil(std::optional<scene::Time> deadline) {
  const scene::WaitPlan plan = scene::planWait(clock_.now(), deadline);
  if (plan.now) {
    return;
  }
  DWORD handles = 0;
  if (!plan.forever) {
    // Relative, in units of 100 ns; the clock is read again on waking.
    const scene::Time wait = *deadline - clock_.now();
    LARGE_INTEGER due;
    due.QuadPart = -std::max<long long>(1, static_cast<long long>(wait.count()) * 10);
    if (SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) != 0) {
      handles = 1;
    }
  }
  MsgWaitForMultipleObjectsEx(handles, handles != 0 ? &timer_ : nullptr,
                              handles != 0 || plan.forever ? INFINITE : 1, QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
}

}  // namespace platform::win32
