// Writing PNG files, for the desktop's icons: 8-bit RGBA, no filtering, the
// pixels in zlib's stored blocks, so that no compression library is needed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "BmpFile.h"

namespace assetgen {

// An image with coverage: 4 bytes a pixel (red, green, blue, alpha; colour
// not premultiplied), top row first.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The CRC-32 of PNG chunks (and of zip and gzip).
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

// A whole PNG file: signature, IHDR, one IDAT, IEND.
Bytes pngRgba(const RgbaImage& img);

}  // namespace assetgen
