// The real-time loop: events, ticks, frames.
#include "platform/sdl/RealTimeLoop.h"

#include <thread>

#include "scene/Compositor.h"

namespace platform::sdl {

RealTimeLoop::RealTimeLoop(scene::EventLoop& loop, const RealClock& clock, GameWindow& window,
                           ErrorBoxWindows& boxes, const scene::TextRasteriser& text)
    : loop_(loop),
      clock_(clock),
      window_(window),
      boxes_(boxes),
      text_(text),
      router_(boxes),
      pacer_(scene::FramePacer::refreshOf(window.refreshRateHz())),
      frame_(scene::makeFramebuffer(loop.form())) {}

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
    waitUntil(pacer_.wakeAt(loop_.nextTick()));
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
          pacer_.exposed();
        } else if (event.window.event == SDL_WINDOWEVENT_MOVED) {
          window_.moved();  // framed, or made full-screen or back
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          window_.moved();
          pacer_.exposed();  // the frame again, placed in the new size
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
  const bool inBox = boxes_.owns(windowId);
  scene::KeyRouter::To to = scene::KeyRouter::To::Game;
  switch (event.type) {
    case SDL_KEYDOWN:
      to = router_.keyDown(event.key.keysym.scancode, inBox);
      if (to == scene::KeyRouter::To::Box) {
        if (inBox) {
          boxes_.handle(event);
        } else {
          boxes_.handleForNewest(event);
        }
      }
      break;
    case SDL_KEYUP:
      to = router_.keyUp(event.key.keysym.scancode, inBox);
      break;
    case SDL_TEXTINPUT:
      to = router_.text(inBox);
      break;
    default:
      return;
  }
  if (to == scene::KeyRouter::To::Box) {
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
    pacer_.windowShown();
  }
}

void RealTimeLoop::presentIfDue() {
  const scene::Time now = clock_.now();
  if (loop_.form().takeChanged()) {
    pacer_.contentChanged(now);
  }
  const scene::FramePacer::Decision frame = pacer_.decide(now, loop_.nextTick());
  if (!frame.present) {
    return;
  }
  if (frame.compose) {
    scene::compose(loop_.form(), text_, frame_);
  }
  window_.present(frame_);
  const scene::Time done = clock_.now();
  pacer_.presented(now, done);
  ++framesShown_;
  if (!firstFrameAt_) {
    firstFrameAt_ = done;
  }
}

void RealTimeLoop::waitUntil(std::optional<scene::Time> deadline) {
  const scene::WaitPlan plan = scene::planWait(clock_.now(), deadline);
  SDL_Event event;
  if (plan.forever) {
    if (SDL_WaitEvent(&event) != 0) {
      dispatch(event);
    }
    return;
  }
  if (plan.now) {
    return;
  }
  if (plan.eventWaitMs > 0 && SDL_WaitEventTimeout(&event, plan.eventWaitMs) != 0) {
    dispatch(event);
    return;
  }
  // The last fraction of a millisecond: a plain sleep is precise enough.
  std::this_thread::sleep_until(clock_.toSteady(plan.sleepUntil));
}

}  // namespace platform::sdl
