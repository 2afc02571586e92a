// The icon the desktop shows for a window (task bar, title bar, switcher).
#pragma once

#include <SDL.h>

#include "bitmap/Picture.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// Gives `window` the icon `picture`, its key colour see-through. An empty
// picture leaves the desktop's own icon. Throws SdlError.
void setWindowIcon(SDL_Window* window, const scene::Picture& picture);

// `picture` as an SDL surface with alpha: its key colour see-through, the rest
// opaque. Throws SdlError.
SurfaceHandle surfaceWithKeyColour(const scene::Picture& picture);

}  // namespace platform::sdl
