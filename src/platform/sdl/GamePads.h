// Game pads on the desktop, through SDL's game controller API: each pad's
// buttons as the controls they are (scene/Controls.h), handed to the game's
// cycle like keys. A pad plugged in while the game runs is opened at once
// (SDL reports the pads already there the same way); one pulled out lets go
// of every button it held. Buttons are taken by where they sit, not by their
// labels, so the bottom face button is the space bar on every layout.
//
// With no pad connected SDL waits for events as before: it only polls while a
// joystick is open.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "scene/Controls.h"
#include "scene/GameSession.h"

namespace platform::sdl {

struct GameControllerClose {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};
using GameControllerHandle = std::unique_ptr<SDL_GameController, GameControllerClose>;

// SDL's button as the controls name it; PadButton::Count for the ones they
// do not know.
scene::PadButton padButtonOf(Uint8 sdlButton);

class GamePads {
 public:
  // Starts SDL's game controller subsystem; where it cannot start, the game
  // plays without pads and `problem()` says why.
  GamePads();
  ~GamePads();
  GamePads(const GamePads&) = delete;
  GamePads& operator=(const GamePads&) = delete;

  // A pad event into `session`; `closeTopBox` closes the error box on top
  // for a button that closes one. False for events that are not a pad's.
  bool handle(const SDL_Event& event, scene::GameSession& session,
              const std::function<void()>& closeTopBox);

  std::size_t connected() const { return open_.size(); }
  const std::string& problem() const { return problem_; }

 private:
  bool started_ = false;
  std::string problem_;
  std::map<SDL_JoystickID, GameControllerHandle> open_;
  scene::PadButtons buttons_;
};

}  // namespace platform::sdl
