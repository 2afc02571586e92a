// The pictures compiled into the program, shown until a picture file replaces
// them. Made by assetgen (assets/gen) at build time.
#pragma once

#include <cstdint>
#include <span>

namespace builtin {

// Whole .bmp files, 256 colours, RLE8-compressed by our own encoder.

// 640×480: a street crossing from above with a red splash (Image4).
std::span<const std::uint8_t> streetBitmap();
// 55×61, a trousered leg with a boot (Image1), on magenta.
std::span<const std::uint8_t> legBitmap1();
// 58×60, the other leg (Image2), on magenta.
std::span<const std::uint8_t> legBitmap2();
// 151×170, the bearded figure (Image3), on magenta.
std::span<const std::uint8_t> figureBitmap();

// The task-bar icon: a red five-pointed star, 32×32, 4-bit (16 colours) BMP; its key colour
// (bottom-left pixel) marks the transparent background.
std::span<const std::uint8_t> iconBitmap();

}  // namespace builtin
