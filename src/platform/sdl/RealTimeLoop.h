// The game's event loop on the desktop: SDL's events and the game's timers on
// one thread. It sleeps until the next tick falls due or an event comes (it
// never spins and has no frame delay of its own), and hands keys and window
// events to the game's cycle (scene::GameSession), which decides whose each
// key is, runs the ticks and says when to show a frame; this class makes the
// SDL calls around it (scene/Platform.h).
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>

#include "platform/sdl/ErrorBoxWindows.h"
#include "platform/sdl/GamePads.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/KeyTranslator.h"
#include "platform/sdl/RealClock.h"
#include "scene/Platform.h"

namespace platform::sdl {

class RealTimeLoop {
 public:
  // `session` is built with `boxes` and draws into `window`'s frames.
  RealTimeLoop(scene::GameSession& session, const RealClock& clock, GameWindow& window,
               ErrorBoxWindows& boxes);

  // Runs until the game window is closed or the program is told to quit
  // (SIGINT, SIGTERM), or until `stop` says so after a turn of the loop.
  void run(const std::function<bool()>& stop = {});

  bool closed() const { return closed_; }
  const GamePads& pads() const { return pads_; }

 private:
  void dispatch(const SDL_Event& event);
  void key(const SDL_Event& event);
  void waitUntil(std::optional<scene::Time> deadline);

  scene::GameSession& session_;
  const RealClock& clock_;
  GameWindow& window_;
  ErrorBoxWindows& boxes_;
  KeyTranslator keys_;
  GamePads pads_;
  bool closed_ = false;
};

}  // namespace platform::sdl
