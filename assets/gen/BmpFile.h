// Writing Windows bitmaps: 24-bit, 8-bit run-length-encoded, 4-bit; and the
// palette reduction the 8-bit and 4-bit pictures need.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Canvas.h"

namespace assetgen {

using Bytes = std::vector<std::uint8_t>;

// An image as palette indices, top row first.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb8> palette;  // at most 256 entries
  std::vector<std::uint8_t> indices;
};

// Reduces `img` to at most `maxColours` colours (median cut). A picture that
// already has few enough keeps its colours exactly, so a key colour survives.
IndexedImage quantize(const Image& img, int maxColours);

// Uncompressed 24-bit bitmap, 40-byte information header.
Bytes bmp24(const Image& img);

// The RLE8 pixel data of an 8-bit image: rows bottom-up, each row encoded runs
// and absolute runs (padded to a word), end-of-line between rows and
// end-of-bitmap after the last.
Bytes encodeRle8(const IndexedImage& img);

// A whole 256-colour bitmap compressed with RLE8.
Bytes bmpRle8(const IndexedImage& img);

// A whole 16-colour uncompressed bitmap (4 bits a pixel).
Bytes bmp4(const IndexedImage& img);

}  // namespace assetgen
