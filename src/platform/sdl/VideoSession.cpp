// Starting and stopping SDL.
#include "platform/sdl/VideoSession.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/SdlError.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#endif

namespace platform::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Xlib's own handler, which reports an error and ends the program. Xlib keeps
// one handler per process, so this has to be a plain function and a global.
XErrorHandler xlibHandler = nullptr;

// SDL wakes its event wait by sending a message to the game window over a
// second X connection. One sent just as the window is being closed can reach
// the X server after the window is gone, and Xlib would end the program with
// status 1 for it on the way out. Nothing is lost with that message: let it
// go, and leave every other error to Xlib.
int forgiveLateWakeUps(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) {
    return 0;
  }
  return xlibHandler != nullptr ? xlibHandler(display, error) : 0;
}

// Before SDL starts: SDL keeps the handler it finds and puts it back when it
// shuts down, which is exactly when the late message shows up.
void installXErrorHandler() {
  const XErrorHandler previous = XSetErrorHandler(forgiveLateWakeUps);
  if (previous != forgiveLateWakeUps) {
    xlibHandler = previous;
  }
}

}  // namespace
#endif

VideoSession::VideoSession() {
  SDL_SetMainReady();
  // The game window is a window, not a screen saver inhibitor or a compositor
  // bypass: leave the desktop as it is.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Frames go to the window through X11's own shared-memory images. Left to
  // itself SDL would start OpenGL for that, which costs a fifth of a second
  // at start-up and tens of megabytes, and buys nothing for one 2D picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A window needs a desktop: X11, or Wayland where a session says so. Left to
  // itself SDL would settle for an invisible off-screen "display". The user's
  // own SDL_VIDEODRIVER still wins over this.
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland != nullptr && *wayland != 0 ? "x11,wayland" : "x11");
#if defined(SDL_VIDEO_DRIVER_X11)
  installXErrorHandler();
#endif
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw SdlError("SDL_Init");
  }
  // Only X11 has a window surface of its own; on Wayland the surface is a
  // texture, so the window needs the renderer that X11 does without.
  if (driver() != "x11") {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
}

VideoSession::~VideoSession() {
  SDL_Quit();
}

std::string VideoSession::driver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name != nullptr ? name : "";
}

}  // namespace platform::sdl
