// Showing a framebuffer in an SDL window: the pixels go to the window's own
// surface in one copy, so a frame appears whole (no erase, no flicker) and a
// present never waits for the display. A window larger than the frame (a
// scale factor, or full screen) shows it scaled by the largest whole factor
// that fits, each pixel a crisp block, centred on black.
#pragma once

#include <SDL.h>

#include "scene/Framebuffer.h"

namespace platform::sdl {

// Copies `frame` into `window` and shows it. Throws SdlError.
void presentFrame(SDL_Window* window, const scene::Framebuffer& frame);

}  // namespace platform::sdl
