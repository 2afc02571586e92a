// The real-time loop: events, ticks, frames.
#include "platform/sdl/RealTimeLoop.h"

#include <string>
#include <thread>

namespace platform::sdl {

RealTimeLoop::RealTimeLoop(scene::GameSession& session, const RealClock& clock, GameWindow& window,
                           ErrorBoxWindows& boxes)
    : session_(session), clock_(clock), window_(window), boxes_(boxes) {}

// Each turn drains every pending event, runs one session turn, then sleeps until `wakeAt()` or
// until the next event arrives.
void RealTimeLoop::run(const std::function<bool()>& stop) {
  while (!closed_) {
    SDL_Event event;
    // `closed_` is checked for each event, so any events queued after a close are not handled.
    while (!closed_ && SDL_PollEvent(&event) != 0) {
      dispatch(event);
    }
    if (closed_) {
      break;  // not one more tick once the window is closed
    }
    // An error at start-up keeps the window hidden until its box is closed.
    session_.turn(window_, scene::GameSession::Show::WhenNoBoxIsOpen);
    // `stop` is asked only after a turn, so at least one turn runs before it can end the loop.
    if (stop && stop()) {
      break;
    }
    waitUntil(session_.wakeAt());
  }
}

// Window events for other windows and all mouse buttons go to the error boxes. Any event no case
// takes goes to the pads, which ignore events that are not theirs.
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
          session_.exposed();
        } else if (event.window.event == SDL_WINDOWEVENT_MOVED) {
          window_.moved();  // framed, or made full-screen or back
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // A size change also goes through `moved()`, so a switch into or out of full screen is
          // followed.
          window_.moved();
          session_.exposed();  // the frame again, placed in the new size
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
      pads_.handle(event, session_, [this] { boxes_.closeTop(); });
      break;
  }
}

void RealTimeLoop::key(const SDL_Event& event) {
  // `translate` runs for every key event so that `keys_` remembers the last key-down, whose
  // modifiers judge the text event that follows it.
  const Uint32 windowId = event.type == SDL_TEXTINPUT ? event.text.windowID : event.key.windowID;
  const bool inBox = boxes_.owns(windowId);
  const std::string typed = keys_.translate(event);
  switch (event.type) {
    case SDL_KEYDOWN:
      // A key the session gives to a box goes to the box whose window sent it, or to the newest
      // box when it came from the game window.
      if (session_.keyDown(event.key.keysym.scancode, typed, inBox) ==
          scene::GameSession::To::Box) {
        if (inBox) {
          boxes_.handle(event);
        } else {
          boxes_.handleForNewest(event);
        }
      }
      break;
    case SDL_KEYUP:
      session_.keyUp(event.key.keysym.scancode, inBox);
      break;
    case SDL_TEXTINPUT:
      session_.keyText(typed, inBox);
      break;
    default:
      break;
  }
}

void RealTimeLoop::waitUntil(std::optional<scene::Time> deadline) {
  // `planWait` splits the wait into: wait for an event forever, return now, wait for an event for
  // whole milliseconds, then sleep.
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
  // An event that arrives during the timed wait is dispatched and ends the wait early. With no
  // event, or with a zero millisecond wait, the thread sleeps to `sleepUntil`.
  if (plan.eventWaitMs > 0 && SDL_WaitEventTimeout(&event, plan.eventWaitMs) != 0) {
    dispatch(event);
    return;
  }
  // The last fraction of a millisecond: a plain sleep is precise enough.
  std::this_thread::sleep_until(clock_.toSteady(plan.sleepUntil));
}

}  // namespace platform::sdl
