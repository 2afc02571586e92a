// Showing a framebuffer in an SDL window: the pixels go to the window's own
// surface in one copy, so a frame appears whole (no erase, no flicker) and a
// present never waits for the display.
#pragma once

#include <SDL.h>

#include "scene/Framebuffer.h"
#include "scene/sdl/SdlHandles.h"

namespace scene::sdl {

// Copies `frame` to the top-left of `window` and shows it. Throws SdlError.
void presentFrame(SDL_Window* window, const Framebuffer& frame);

// `picture` as an SDL surface with alpha: its key colour see-through, the rest
// opaque. For the task-bar icon. Throws SdlError.
SurfaceHandle surfaceWithKeyColour(const Picture& picture);

}  // namespace scene::sdl
