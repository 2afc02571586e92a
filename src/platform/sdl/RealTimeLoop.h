// The game's event loop on the desktop: SDL's events and the game's timers on
// one thread. It sleeps until the next tick falls due or an event comes (it
// never spins and has no frame delay of its own), hands ticks and keys to the
// game one at a time, and shows a new frame only when something changed, at
// most once per display refresh.
//
// When to show a frame, how long to sleep and which keys are an error box's
// are the core's decisions (scene::FramePacer, scene::KeyRouter); this class
// makes the SDL calls they ask for.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>

#include "platform/sdl/ErrorBoxWindows.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/KeyTranslator.h"
#include "platform/sdl/RealClock.h"
#include "scene/EventLoop.h"
#include "scene/FramePacer.h"
#include "scene/Framebuffer.h"
#include "scene/KeyRouter.h"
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
  void waitUntil(std::optional<scene::Time> deadline);

  scene::EventLoop& loop_;
  const RealClock& clock_;
  GameWindow& window_;
  ErrorBoxWindows& boxes_;
  const scene::TextRasteriser& text_;

  KeyTranslator keys_;
  scene::KeyRouter router_;
  scene::FramePacer pacer_;
  scene::Framebuffer frame_;

  bool closed_ = false;
  std::optional<scene::Time> firstFrameAt_;
  long framesShown_ = 0;
};

}  // namespace platform::sdl
