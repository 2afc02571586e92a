// Starting and stopping SDL.
#include "scene/sdl/VideoSession.h"

#include <SDL.h>

#include <cstdlib>

#include "scene/sdl/SdlError.h"

namespace scene::sdl {

VideoSession::VideoSession() {
  SDL_SetMainReady();
  // The game window is a window, not a screen saver inhibitor or a compositor
  // bypass: leave the desktop as it is.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A window needs a desktop: X11, or Wayland where a session says so. Left to
  // itself SDL would settle for an invisible off-screen "display". The user's
  // own SDL_VIDEODRIVER still wins over this.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland != nullptr && *wayland != 0 ? "x11,wayland" : "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw SdlError("SDL_Init");
  }
}

VideoSession::~VideoSession() {
  SDL_Quit();
}

}  // namespace scene::sdl
