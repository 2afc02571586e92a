// Asking SDL for the X11 window it made.
#include "platform/sdl/X11Window.h"

namespace platform::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)

std::optional<X11Window> x11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  return X11Window{info.info.x11.display, info.info.x11.window};
}

#endif

}  // namespace platform::sdl
