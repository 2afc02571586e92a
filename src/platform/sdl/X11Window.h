// The X11 window behind an SDL window, for the few requests SDL has no call
// of its own for: the window manager's hints and state, the desktop's X
// resources. Include it only where such a request is made: it brings Xlib.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

#include <optional>

namespace platform::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

// `window`'s X display connection and X window; nothing when it is not an
// X11 window (on Wayland, under the dummy driver).
std::optional<X11Window> x11WindowOf(SDL_Window* window);

#endif

}  // namespace platform::sdl
