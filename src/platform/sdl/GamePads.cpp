// Pads plugged in, pulled out and their buttons, into the game's cycle.
#include "platform/sdl/GamePads.h"

namespace platform::sdl {

scene::PadButton padButtonOf(Uint8 sdlButton) {
  using B = scene::PadButton;
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return B::South;
    case SDL_CONTROLLER_BUTTON_B:
      return B::East;
    case SDL_CONTROLLER_BUTTON_X:
      return B::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return B::North;
    case SDL_CONTROLLER_BUTTON_BACK:
      return B::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return B::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return B::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return B::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return B::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return B::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return B::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return B::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return B::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return B::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return B::Right;
    default:
      return B::Count;
  }
}

// The constructor never throws: when the subsystem will not start, `problem_` keeps SDL's reason
// and `started_` stays false, so the destructor will not quit a subsystem that never started.
GamePads::GamePads() {
  // By position: a Nintendo pad's bottom button (labelled B) is the space bar
  // too.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    problem_ = std::string("no game pads: SDL_InitSubSystem: ") + SDL_GetError();
    return;
  }
  started_ = true;
}

// Every pad is closed here, through `GameControllerClose`, while the subsystem is still running;
// only after that is the subsystem stopped.
GamePads::~GamePads() {
  open_.clear();
  if (started_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
}

bool GamePads::handle(const SDL_Event& event, scene::GameSession& session,
                      const std::function<void()>& closeTopBox) {
  // All four pad event types return true, even when nothing reaches the session, such as an
  // unknown button or an unopened pad.
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // `which` is a device index here; a pad that cannot be opened is left out.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        // `open_` is keyed by the instance ID, not the device index, because the later removal and
        // button events carry the instance ID in `which`.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        open_[id] = GameControllerHandle(pad);
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // The buttons the pad held are released into the session before its handle is closed. An ID
      // that is not in `open_` erases nothing.
      session.padChanges(buttons_.unplug(event.cdevice.which), closeTopBox);
      open_.erase(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const scene::PadButton button = padButtonOf(event.cbutton.button);
      // A button event whose button `padButtonOf` maps to `Count`, or whose pad is not in `open_`,
      // is dropped.
      if (button != scene::PadButton::Count && open_.contains(event.cbutton.which)) {
        const int pad = event.cbutton.which;
        // Both a press and a release go through `buttons_`, which returns the changes. The session
        // gets them with `closeTopBox`, so a button can close the top error box.
        session.padChanges(event.type == SDL_CONTROLLERBUTTONDOWN ? buttons_.press(pad, button)
                                                                  : buttons_.release(pad, button),
                           closeTopBox);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform::sdl
