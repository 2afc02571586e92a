// A decoded picture: what a picture element draws, pixel for pixel.
#pragma once

#include <cstdint>
#include <vector>

namespace scene {

// 0x00RRGGBB, the same layout as the framebuffer.
using Colour = std::uint32_t;

constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (Colour{r} << 16) | (Colour{g} << 8) | Colour{b};
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // width * height, row-major, top row first
  // The colour a transparent element does not draw: the bottom-left pixel as
  // shown, or white for a one-bit picture.
  Colour keyColour = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  Colour at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace scene
