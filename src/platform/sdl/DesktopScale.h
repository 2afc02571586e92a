// The scale the desktop asks programs to draw at: GDK_SCALE, or the X
// resource Xft.dpi that the desktop's settings write for every X client.
#pragma once

#include <SDL.h>

#include <string>

namespace platform::sdl {

// The factor for `window`'s desktop (1 when it asks for none); see
// scene::desktopPixelScale for the rule.
int desktopScale(SDL_Window* window);

// The X resource Xft.dpi as the desktop set it (xrdb), read from the
// resources the X server gave this display connection (RESOURCE_MANAGER),
// as Xft itself reads it; empty when unset or not on X11. This is not what
// SDL_GetDisplayDPI reports: SDL measures the screen's physical size.
std::string xftDpi(SDL_Window* window);

}  // namespace platform::sdl
