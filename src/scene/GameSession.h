// The game's cycle, once for every platform: keys in (the game's or an error
// box's), the ticks due, "a frame now?", the frame drawn, the next wake-up.
// It owns the event loop (and with it the repeated-errors count), the key
// router, the frame pacer and the framebuffer; a platform (scene/Platform.h)
// hands it events and times, shows the frames it returns and sleeps until it
// says. Every decision is made here, on whatever clock the platform reads, so
// that the cycle runs on the virtual clock in tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Clock.h"
#include "scene/Controls.h"
#include "scene/Display.h"
#include "scene/ErrorBoxes.h"
#include "scene/EventLoop.h"
#include "scene/Form.h"
#include "scene/FramePacer.h"
#include "scene/Framebuffer.h"
#include "scene/KeyRouter.h"
#include "scene/Text.h"

namespace scene {

class GameSession {
 public:
  using To = KeyRouter::To;

  // The game `form`, its errors shown in `boxes` under `title`, its frames
  // drawn with `text`, at most one per `refresh` (FramePacer::refreshOf).
  // The session reads the time of each step from the clock the form's timers
  // run on.
  GameSession(Form& form, ErrorBoxes& boxes, const TextRasteriser& text, Time refresh,
              std::string title, EventLoop::BugLog bugLog = writeToStandardError);
  // The same, paced by `pacer` (FramePacer::page()).
  GameSession(Form& form, ErrorBoxes& boxes, const TextRasteriser& text, FramePacer pacer,
              std::string title, EventLoop::BugLog bugLog = writeToStandardError);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The game's start-up (its FormCreate), run as a handler: an error in it
  // opens a box, and the game goes on behind it.
  void start(const std::function<void()>& startUp);

  // The window is on screen from now on: its first frame goes at once. When
  // is the platform's choice (the desktop waits until a box that start-up
  // opened is closed; a page shows the game at once, behind the box).
  void windowShown();
  // When a turn puts the window on screen, if it is not yet.
  enum class Show {
    // Once no error box is open: a box that start-up opened comes first, and
    // the window when it is closed (the desktops).
    WhenNoBoxIsOpen,
    // At the first turn, behind any box.
    AtOnce,
  };
  // One turn of the platform's loop, after its events and at each wake-up:
  // the ticks due (runDueTicks), the window shown by `show`, then the frame
  // if one is due, presented on `display` (frame, present, presented). The
  // platform then sleeps until wakeAt() or the next event.
  void turn(Display& display, Show show);

  // The window lost its pixels: the last frame is shown again.
  void exposed() { pacer_.exposed(); }

  // Reduced motion, as the player asked (--reduce-motion, or the browser's
  // prefers-reduced-motion): the fall's wall frames are shown at most twice
  // a second (FramePacer::setCalm); the ticks, the sounds and the score are
  // the same. It may change at any time.
  void setReducedMotion(bool on) { pacer_.setCalm(on); }
  bool reducedMotion() const { return pacer_.calm(); }

  // Keys. `code` names the physical key in the platform's own codes (its
  // release names it again); `typed` is what it types by the key rules
  // (scene/TypedKeys.h); `inBox` says the event was aimed at a box's own
  // window. The game's keys are handed to the game here; a box's are the
  // platform's to hand to its boxes (ErrorBoxStack::keyDown, which says
  // which close one).
  To keyDown(int code, std::string_view typed, bool inBox = false);
  // Text the key that went down last typed, where the platform reports it
  // apart from the key (SDL's text input).
  To keyText(std::string_view typed, bool inBox = false);
  To keyUp(int code, bool inBox = false);
  // A control (a touch control, a pad button) going down as key `code`: the
  // key it stands for (scene/Controls.h), by the key rules; it goes up with
  // keyUp. True when it went to a box and closes it: the platform closes the
  // one on top.
  bool controlDown(int code, Control control);
  // What a pad's buttons did (scene::PadButtons): each press as controlDown,
  // each release as keyUp; `closeTopBox` closes the box on top for each
  // press that closes one.
  void padChanges(const std::vector<PadButtons::Change>& changes,
                  const std::function<void()>& closeTopBox);

  // The ticks due now, one at a time, then what they and the events before
  // them changed noted for the next frame: at every wake-up.
  void runDueTicks();
  // What the events since the last note changed, noted for the next frame:
  // for a platform that asks frameWanted() between its wake-ups.
  void afterEvents();

  // Whether a frame waits to be shown (a browser asks for an animation frame
  // then).
  bool frameWanted() const { return pacer_.frameWanted(); }
  struct Frame {
    const Framebuffer* pixels = nullptr;  // nothing: no frame now
    bool drawn = false;                   // drawn anew (else the last frame, shown again)
    explicit operator bool() const { return pixels != nullptr; }
  };
  // The frame to show now, if one is due; else none (one that waits for the
  // next refresh or for a tick to pass says when in wakeAt()).
  Frame frame();
  // The frame from frame() is on screen now.
  void presented();

  // When the platform must be awake next: the next tick or the waiting frame;
  // nothing when neither will come (sleep until an event).
  std::optional<Time> wakeAt() const { return pacer_.wakeAt(loop_.nextTick()); }
  std::optional<Time> nextTick() const { return loop_.nextTick(); }

  long framesShown() const { return framesShown_; }
  // When the first frame had been shown, on the game's clock.
  std::optional<Time> firstFrameAt() const { return firstFrameAt_; }

  EventLoop& loop() { return loop_; }
  Form& form() { return form_; }

 private:
  Form& form_;
  const ErrorBoxes& boxes_;
  const TextRasteriser& text_;
  EventLoop loop_;
  KeyRouter router_;
  FramePacer pacer_;
  Framebuffer frame_;                   // the frame shown last
  std::optional<Framebuffer> redrawn_;  // a calm swap drawn, to be weighed against it
  Time frameStart_{0};
  long framesShown_ = 0;
  std::optional<Time> firstFrameAt_;
};

}  // namespace scene
