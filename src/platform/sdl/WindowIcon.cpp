// Window icons from the game's pictures.
#include "platform/sdl/WindowIcon.h"

#include <cstddef>

#include "platform/sdl/SdlError.h"

namespace platform::sdl {

void setWindowIcon(SDL_Window* window, const scene::Picture& picture) {
  // An empty picture returns before any surface is made, so the window keeps whatever icon it has.
  if (picture.empty()) {
    return;
  }
  const SurfaceHandle surface = surfaceWithKeyColour(picture);
  SDL_SetWindowIcon(window, surface.get());
}

SurfaceHandle surfaceWithKeyColour(const scene::Picture& picture) {
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                       SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    throw SdlError("SDL_CreateRGBSurfaceWithFormat");
  }
  for (int y = 0; y < picture.height; ++y) {
    // Rows are found by pitch, which may be wider than width times four bytes.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < picture.width; ++x) {
      const scene::Colour c = picture.at(x, y);
      // A key-coloured pixel becomes all zero, fully transparent. Every other pixel gets its top
      // byte set to FF, fully opaque.
      row[x] = c == picture.keyColour ? 0u : (0xFF000000u | c);
    }
  }
  return surface;
}

}  // namespace platform::sdl
