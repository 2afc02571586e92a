// Asking the window manager for a frame with a close button only.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// No minimise or maximise button and no resizing, where the window manager
// honours the Motif hints (on X11; elsewhere nothing happens). Must be called
// before the window is first shown.
void askForCloseButtonOnly(SDL_Window* window);

}  // namespace platform::sdl
