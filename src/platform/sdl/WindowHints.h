// Asking the window manager for a frame with a close button only, and
// whether it shows the window full-screen.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// No minimise or maximise button and no resizing, where the window manager
// honours the Motif hints (on X11; elsewhere nothing happens). Must be called
// before the window is first shown.
void askForCloseButtonOnly(SDL_Window* window);

// Whether the window manager shows `window` full-screen (_NET_WM_STATE on
// X11; false elsewhere). It asks the X server: call it when the window has
// moved or changed size, not every frame.
bool isFullScreen(SDL_Window* window);

}  // namespace platform::sdl
