// Framebuffers into SDL windows.
#include "scene/sdl/FramePresenter.h"

#include <algorithm>

#include "scene/sdl/SdlError.h"

namespace scene::sdl {

// Only the overlap of the window's surface and the frame is copied; surface pixels outside it keep
// what they held.
void presentFrame(SDL_Window* window, const Framebuffer& frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) {
    throw SdlError("SDL_GetWindowSurface");
  }
  // A 640 x 480 surface and a 639 x 475 frame copy 639 x 475; when either is empty, nothing is
  // converted, but the window is still updated.
  const int width = std::min(surface->w, frame.width());
  const int height = std::min(surface->h, frame.height());
  if (width > 0 && height > 0) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
      throw SdlError("SDL_LockSurface");
    }
    // Framebuffer pixels are 0x00RRGGBB, which SDL calls RGB888.
    const int result =
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, frame.pixels().data(),
                          frame.width() * static_cast<int>(sizeof(Colour)), surface->format->format,
                          surface->pixels, surface->pitch);
    // The unlock comes before the result is checked, so a failed conversion does not leave the
    // surface locked when it throws.
    if (SDL_MUSTLOCK(surface)) {
      SDL_UnlockSurface(surface);
    }
    if (result != 0) {
      throw SdlError("SDL_ConvertPixels");
    }
  }
  if (SDL_UpdateWindowSurface(window) != 0) {
    throw SdlError("SDL_UpdateWindowSurface");
  }
}

// In ARGB8888 the top byte is alpha: key-colour pixels become 0 (clear), and every other pixel
// gets 0xFF there, opaque over its 0x00RRGGBB.
SurfaceHandle surfaceWithKeyColour(const Picture& picture) {
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                       SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    throw SdlError("SDL_CreateRGBSurfaceWithFormat");
  }
  for (int y = 0; y < picture.height; ++y) {
    // Rows are stepped by the surface's pitch, which may be wider than width x 4 bytes.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < picture.width; ++x) {
      const Colour c = picture.at(x, y);
      row[x] = c == picture.keyColour ? 0u : (0xFF000000u | c);
    }
  }
  return surface;
}

}  // namespace scene::sdl
