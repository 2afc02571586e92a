// Owning handles for SDL's C objects.
#pragma once

#include <SDL.h>

#include <memory>

namespace platform::sdl {

// This is the deleter of `WindowHandle`. `unique_ptr` never calls it for null, so an empty handle
// destroys nothing.
struct WindowDestroy {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDestroy>;

// The same holds for surfaces, through `SurfaceHandle`.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace platform::sdl
