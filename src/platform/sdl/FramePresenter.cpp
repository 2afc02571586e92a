// Framebuffers into SDL windows.
#include "platform/sdl/FramePresenter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/SdlError.h"
#include "scene/PixelScale.h"

namespace platform::sdl {
namespace {

// Framebuffer pixels are 0x00RRGGBB, which SDL calls RGB888.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;

// Locks only surfaces that need locking, and unlocks on every way out of the scope, a throw
// included.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
    if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) {
      throw SdlError("SDL_LockSurface");
    }
  }
  ~SurfaceLock() {
    if (SDL_MUSTLOCK(surface_)) {
      SDL_UnlockSurface(surface_);
    }
  }
  SurfaceLock(const SurfaceLock&) = delete;
  SurfaceLock& operator=(const SurfaceLock&) = delete;

 private:
  SDL_Surface* surface_;
};

// The frame at its own size from the window's top-left: one conversion.
void copyPlain(SDL_Surface* surface, const scene::Framebuffer& frame) {
  // Copies only what both share: a 640x480 frame into a 630x500 surface copies 630x480, and
  // nothing outside either is read or written.
  const int width = std::min(surface->w, frame.width());
  const int height = std::min(surface->h, frame.height());
  if (width <= 0 || height <= 0) {
    return;
  }
  const SurfaceLock lock(surface);
  // The source pitch is a whole frame row, so after clipping the width each copied row still
  // starts at the frame's next row.
  if (SDL_ConvertPixels(width, height, kFrameFormat, frame.pixels().data(),
                        frame.width() * static_cast<int>(sizeof(scene::Colour)),
                        surface->format->format, surface->pixels, surface->pitch) != 0) {
    throw SdlError("SDL_ConvertPixels");
  }
}

// The frame scaled and centred, the rest of the window black.
void copyScaled(SDL_Surface* surface, const scene::Framebuffer& frame,
                const scene::FramePlacement& placement) {
  const scene::Rect window{0, 0, surface->w, surface->h};
  const scene::Rect shown = placement.area.intersect(window);
  // Full-width bands above and below the shown area, and left and right bands only between them,
  // so no pixel is filled twice; bands of zero size are skipped.
  const SDL_Rect margins[4] = {
      {0, 0, window.width, shown.top},
      {0, shown.bottom(), window.width, window.height - shown.bottom()},
      {0, shown.top, shown.left, shown.height},
      {shown.right(), shown.top, window.width - shown.right(), shown.height}};
  for (const SDL_Rect& margin : margins) {
    if (margin.w > 0 && margin.h > 0 &&
        SDL_FillRect(surface, &margin, SDL_MapRGB(surface->format, 0, 0, 0)) != 0) {
      throw SdlError("SDL_FillRect");
    }
  }
  // A frame placed wholly outside the surface leaves only black.
  if (shown.empty()) {
    return;
  }
  const SurfaceLock lock(surface);
  // A surface already in the frame's format is scaled into directly, with the placement's own
  // offset.
  if (surface->format->format == kFrameFormat) {
    scene::scaleFrame(frame, placement.scale, static_cast<std::uint32_t*>(surface->pixels),
                      surface->pitch, surface->w, surface->h, placement.area.left,
                      placement.area.top);
    return;
  }
  // Any other pixel format: a row at a time, scaled, then converted.
  std::vector<std::uint32_t> row(static_cast<std::size_t>(shown.width));
  const int rowPitch = shown.width * static_cast<int>(sizeof(std::uint32_t));
  auto* pixels = static_cast<unsigned char*>(surface->pixels);
  const int bytesPerPixel = surface->format->BytesPerPixel;
  // Each row is scaled into a buffer as wide as the shown area, offset so that the buffer's first
  // pixel is (shown.left, y): with area.top 10, row y 10 gets offset 0 and row 11 gets -1, one
  // frame row further down.
  for (int y = shown.top; y < shown.bottom(); ++y) {
    scene::scaleFrame(frame, placement.scale, row.data(), rowPitch, shown.width, 1,
                      placement.area.left - shown.left, placement.area.top - y);
    unsigned char* target = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch +
                            static_cast<std::ptrdiff_t>(shown.left) * bytesPerPixel;
    if (SDL_ConvertPixels(shown.width, 1, kFrameFormat, row.data(), rowPitch,
                          surface->format->format, target, surface->pitch) != 0) {
      throw SdlError("SDL_ConvertPixels");
    }
  }
}

}  // namespace

void presentFrame(SDL_Window* window, const scene::Framebuffer& frame) {
  // The surface is fetched on each call, since SDL replaces a window's surface when the window is
  // resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) {
    throw SdlError("SDL_GetWindowSurface");
  }
  const scene::FramePlacement placement =
      scene::placeFrame(frame.width(), frame.height(), surface->w, surface->h);
  // When the frame fills the surface at scale 1 the one-conversion copy is enough; any other
  // placement is scaled, with black margins.
  if (placement.plain(surface->w, surface->h)) {
    copyPlain(surface, frame);
  } else {
    copyScaled(surface, frame, placement);
  }
  // Nothing reaches the screen until the surface is updated.
  if (SDL_UpdateWindowSurface(window) != 0) {
    throw SdlError("SDL_UpdateWindowSurface");
  }
}

}  // namespace platform::sdl
