// Framebuffers into SDL windows.
#include "platform/sdl/FramePresenter.h"

#include <algorithm>

#include "platform/sdl/SdlError.h"

namespace platform::sdl {

void presentFrame(SDL_Window* window, const scene::Framebuffer& frame) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) {
    throw SdlError("SDL_GetWindowSurface");
  }
  const int width = std::min(surface->w, frame.width());
  const int height = std::min(surface->h, frame.height());
  if (width > 0 && height > 0) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
      throw SdlError("SDL_LockSurface");
    }
    // Framebuffer pixels are 0x00RRGGBB, which SDL calls RGB888.
    const int result =
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, frame.pixels().data(),
                          frame.width() * static_cast<int>(sizeof(scene::Colour)),
                          surface->format->format, surface->pixels, surface->pitch);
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

}  // namespace platform::sdl
