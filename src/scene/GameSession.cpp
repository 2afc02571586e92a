// The game's cycle: keys, ticks and frames.
#include "scene/GameSession.h"

#include <utility>

#include "scene/Compositor.h"

namespace scene {

GameSession::GameSession(Form& form, ErrorBoxes& boxes, const TextRasteriser& text, Time refresh,
                         std::string title, EventLoop::BugLog bugLog)
    : GameSession(form, boxes, text, FramePacer(refresh), std::move(title), std::move(bugLog)) {}

GameSession::GameSession(Form& form, ErrorBoxes& boxes, const TextRasteriser& text,
                         FramePacer pacer, std::string title, EventLoop::BugLog bugLog)
    : form_(form),
      boxes_(boxes),
      text_(text),
      loop_(form, boxes, std::move(title), std::move(bugLog)),
      router_(boxes),
      pacer_(pacer),
      frame_(makeFramebuffer(form)) {}

void GameSession::start(const std::function<void()>& startUp) {
  loop_.handle(startUp);
}

void GameSession::turn(Display& display, Show show) {
  // Ticks run first, so their changes reach the pacer before this turn decides on a frame.
  runDueTicks();
  // With Show::AtOnce the window appears even behind an open box; otherwise it waits until no box
  // is open, and the pacer then lets the first frame go at once.
  if (!display.shown() && (show == Show::AtOnce || !boxes_.anyOpen())) {
    display.show();
    windowShown();
  }
  if (const Frame shown = frame()) {
    display.present(*shown.pixels);
    presented();
  }
}

void GameSession::windowShown() {
  pacer_.windowShown();
}

// The router decides first; the typed characters reach the game one at a time, and only when the
// key is the game's.
GameSession::To GameSession::keyDown(int code, std::string_view typed, bool inBox) {
  const To to = router_.keyDown(code, inBox);
  if (to == To::Game) {
    for (char c : typed) {
      loop_.keyPress(c);
    }
  }
  return to;
}

GameSession::To GameSession::keyText(std::string_view typed, bool inBox) {
  const To to = router_.text(inBox);
  if (to == To::Game) {
    for (char c : typed) {
      loop_.keyPress(c);
    }
  }
  return to;
}

// True only when the key went to a box and the control's key closes an error box.
bool GameSession::controlDown(int code, Control control) {
  return keyDown(code, typedByControl(control)) == To::Box &&
         closesErrorBox(keyOfControl(control).stroke.key);
}

void GameSession::padChanges(const std::vector<PadButtons::Change>& changes,
                             const std::function<void()>& closeTopBox) {
  // Releases go through keyUp; presses go through controlDown, and each press that closes a box
  // calls closeTopBox.
  for (const PadButtons::Change& change : changes) {
    if (!change.down) {
      keyUp(change.code);
    } else if (controlDown(change.code, change.control)) {
      closeTopBox();
    }
  }
}

GameSession::To GameSession::keyUp(int code, bool inBox) {
  const To to = router_.keyUp(code, inBox);
  if (to == To::Game) {
    loop_.keyUp();
  }
  return to;
}

void GameSession::runDueTicks() {
  loop_.runDueTicks(form_.clock().now());
  afterEvents();
}

void GameSession::afterEvents() {
  // The pacer hears of changes only when there are any, so a quiet turn leaves changedSince_ where
  // it was.
  if (const Changes changes = form_.takeChanges(); changes.any) {
    pacer_.contentChanged(form_.clock().now(), changes);
  }
}

GameSession::Frame GameSession::frame() {
  const Time now = form_.clock().now();
  const FramePacer::Decision decision = pacer_.decide(now, loop_.nextTick());
  if (!decision.present) {
    return {};
  }
  if (decision.compose && decision.swapOnly) {
    // A swap that waited its turn may find the pictures swapped back: that
    // frame shows nothing new, and the next swap is the one to show.
    if (!redrawn_) {
      // The second buffer is made once, on the first calm swap, and reused after that.
      redrawn_.emplace(makeFramebuffer(form_));
    }
    compose(form_, text_, *redrawn_);
    if (redrawn_->pixels() == frame_.pixels()) {
      pacer_.unchanged();
      return {};
    }
    // The new frame becomes frame_, and the old buffer is kept as the scratch for the next swap.
    std::swap(frame_, *redrawn_);
  } else if (decision.compose) {
    compose(form_, text_, frame_);
  }
  // presented() measures from here, so the pacer's cost covers presenting and not deciding.
  frameStart_ = now;
  return {&frame_, decision.compose};
}

void GameSession::presented() {
  const Time done = form_.clock().now();
  pacer_.presented(frameStart_, done);
  ++framesShown_;
  // Set once, at the first frame presented.
  if (!firstFrameAt_) {
    firstFrameAt_ = done;
  }
}

}  // namespace scene
