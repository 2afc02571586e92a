// The game's event loop on the desktop: SDL's events and the game's timers on
// one thread. It sleeps until the next tick falls due or an event comes (it
// never spins and has no frame delay of its own), hands ticks and keys to the
// game one at a time, and shows a new frame only when something changed, at
// most once per display refresh.
//
// Waiting: SDL_WaitEventTimeout for the whole milliseconds left, then a short
// precise sleep for the rest, which keeps 5 ms ticks on time. A frame that
// would run into the next tick waits until just after it, so presenting does
// not make ticks late.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <set>

#include "platform/sdl/ErrorBoxWindows.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/KeyTranslator.h"
#include "platform/sdl/RealClock.h"
#include "scene/EventLoop.h"
#include "scene/Framebuffer.h"
#include "scene/Text.h"

namespace platform::sdl {

class RealTimeLoop {
 public:
  RealTimeLoop(scene::EventLoop& loop, const RealClock& clock, GameWindow& window,
               ErrorBoxWindows& boxes, const scene::TextRasteriser& text);

  // Runs until the game window is closed or the program is told to quit
  // (SIGINT, SIGTERM), or until `stop` says so after a turn of the loop.
  void run(const std::function<bool()>& stop = {});

  bool closed() const { return closed_; }
  // When the game window first showed a frame, on the game clock.
  std::optional<scene::Time> firstFrameAt() const { return firstFrameAt_; }
  // How many frames the game window has shown.
  long framesShown() const { return framesShown_; }

 private:
  void dispatch(const SDL_Event& event);
  void key(const SDL_Event& event);
  void showWhenStartUpIsOver();
  void presentIfDue();
  std::optional<scene::Time> wakeAt() const;
  void waitUntil(std::optional<scene::Time> deadline);

  scene::EventLoop& loop_;
  const RealClock& clock_;
  GameWindow& window_;
  ErrorBoxWindows& boxes_;
  const scene::TextRasteriser& text_;

  KeyTranslator keys_;
  // Keys struck into an error box: their text and releases are the box's,
  // even when the box has closed by the time the key comes up.
  std::set<SDL_Scancode> boxKeys_;
  bool textToBox_ = false;

  scene::Framebuffer frame_;
  bool changed_ = false;  // the game changed something since the last frame
  bool exposed_ = false;  // the desktop lost the window's pixels
  scene::Time changedSince_{0};
  std::optional<scene::Time> lastPresent_;
  scene::Time refresh_;
  scene::Time presentCost_{0};            // how long showing a frame takes, as last measured
  std::optional<scene::Time> presentAt_;  // when a waiting frame is to be shown

  bool closed_ = false;
  std::optional<scene::Time> firstFrameAt_;
  long framesShown_ = 0;
};

}  // namespace platform::sdl
