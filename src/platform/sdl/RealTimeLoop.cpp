// The real-time loop: events, ticks, frames.
#include "platform/sdl/RealTimeLoop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "scene/Compositor.h"

namespace platform::sdl {

using std::chrono::milliseconds;

namespace {
// Room left between a frame and the next tick, for the wake-up after it.
constexpr scene::Time kPresentMargin = std::chrono::microseconds(300);
}  // namespace

RealTimeLoop::RealTimeLoop(scene::EventLoop& loop, const RealClock& clock, GameWindow& window,
                           ErrorBoxWindows& boxes, const scene::TextRasteriser& text)
    : loop_(loop),
      clock_(clock),
      window_(window),
      boxes_(boxes),
      text_(text),
      frame_(scene::makeFramebuffer(loop.form())),
      refresh_(std::chrono::duration_cast<scene::Time>(std::chrono::seconds(1)) /
               window.refreshRateHz()) {}

void RealTimeLoop::run(const std::function<bool()>& stop) {
  while (!closed_) {
    SDL_Event event;
    while (!closed_ && SDL_PollEvent(&event) != 0) {
      dispatch(event);
    }
    if (closed_) {
      break;  // not one more tick once the window is closed
    }
    loop_.runDueTicks(clock_.now());
    showWhenStartUpIsOver();
    presentIfDue();
    if (stop && stop()) {
      break;
    }
    waitUntil(wakeAt());
  }
}

void RealTimeLoop::dispatch(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      key(event);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == window_.id()) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          closed_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          exposed_ = true;
        }
      } else {
        boxes_.handle(event);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      boxes_.handle(event);
      break;
    default:
      break;
  }
}

void RealTimeLoop::key(const SDL_Event& event) {
  const Uint32 windowId = event.type == SDL_TEXTINPUT ? event.text.windowID : event.key.windowID;
  switch (event.type) {
    case SDL_KEYDOWN:
      // While a box is open the game takes no keys: they go to the box.
      textToBox_ = boxes_.owns(windowId) || boxes_.anyOpen();
      if (textToBox_) {
        boxKeys_.insert(event.key.keysym.scancode);
        if (boxes_.owns(windowId)) {
          boxes_.handle(event);
        } else {
          boxes_.handleForNewest(event);
        }
        return;
      }
      break;
    case SDL_KEYUP:
      if (boxKeys_.erase(event.key.keysym.scancode) != 0 || boxes_.owns(windowId)) {
        return;
      }
      break;
    case SDL_TEXTINPUT:
      if (textToBox_ || boxes_.owns(windowId)) {
        return;
      }
      break;
    default:
      return;
  }
  const KeyEvents keys = keys_.translate(event);
  for (char typed : keys.typed) {
    loop_.keyPress(typed);
  }
  if (keys.released) {
    loop_.keyUp();
  }
}

void RealTimeLoop::showWhenStartUpIsOver() {
  // An error at start-up keeps the window hidden until its box is closed.
  if (!window_.shown() && !boxes_.anyOpen()) {
    window_.show();
    exposed_ = true;
    lastPresent_.reset();
  }
}

void RealTimeLoop::presentIfDue() {
  const scene::Time now = clock_.now();
  presentAt_.reset();
  if (loop_.form().takeChanged() && !changed_) {
    changed_ = true;
    changedSince_ = now;
  }
  if (!window_.shown() || !(changed_ || exposed_)) {
    return;
  }
  if (lastPresent_ && now < *lastPresent_ + refresh_) {
    presentAt_ = *lastPresent_ + refresh_;  // at most one frame per refresh
    return;
  }
  // A frame that would run into the next tick waits until just after it,
  // unless it has waited two refreshes already.
  const scene::Time latest = changedSince_ + 2 * refresh_;
  if (auto next = loop_.nextTick();
      next && *next - now < presentCost_ + kPresentMargin && now < latest) {
    presentAt_ = std::min(*next, latest);
    return;
  }
  if (changed_) {
    scene::compose(loop_.form(), text_, frame_);
  }
  window_.present(frame_);
  const scene::Time done = clock_.now();
  // Remember the dearest recent frame, forgetting it slowly: one slow frame
  // should keep the next few clear of the ticks too.
  presentCost_ = std::max(done - now, presentCost_ * 7 / 8);
  lastPresent_ = now;
  changed_ = false;
  exposed_ = false;
  ++framesShown_;
  if (!firstFrameAt_) {
    firstFrameAt_ = done;
  }
}

std::optional<scene::Time> RealTimeLoop::wakeAt() const {
  std::optional<scene::Time> wake = loop_.nextTick();
  if (presentAt_) {
    wake = wake ? std::min(*wake, *presentAt_) : *presentAt_;
  }
  return wake;
}

void RealTimeLoop::waitUntil(std::optional<scene::Time> deadline) {
  SDL_Event event;
  if (!deadline) {
    if (SDL_WaitEvent(&event) != 0) {
      dispatch(event);
    }
    return;
  }
  const scene::Time left = *deadline - clock_.now();
  if (left <= scene::Time::zero()) {
    return;
  }
  const auto wholeMs = std::chrono::duration_cast<milliseconds>(left).count();
  if (wholeMs >= 1) {
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::min<long long>(wholeMs, 1 << 30))) !=
        0) {
      dispatch(event);
      return;
    }
  }
  // The last fraction of a millisecond: a plain sleep is precise enough.
  std::this_thread::sleep_until(clock_.toSteady(*deadline));
}

}  // namespace platform::sdl
