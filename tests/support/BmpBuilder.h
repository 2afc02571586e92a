// Builds .bmp file bytes field by field, so that a test can make exactly the
// file it needs: good ones, cut-short ones and hostile ones.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bitmap/Picture.h"

namespace bmptest {

struct BmpBuilder {
  std::string magic = "BM";
  std::uint32_t headerSize = 40;  // 12, 40, 52, 56, 108, 124 (or anything, to test)
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::optional<std::uint32_t> clrUsed;    // default: the table's size (0 when empty)
  std::vector<scene::Colour> table;        // RGBQUAD, or RGBTRIPLE after a 12-byte header
  std::vector<std::uint32_t> masks;        // after a 40-byte header, inside larger ones
  std::optional<std::uint32_t> offBits;    // default: right after the table
  std::optional<std::uint32_t> sizeImage;  // default: pixels.size()
  std::vector<std::uint8_t> gap;           // bytes between the table and the pixels
  std::vector<std::uint8_t> pixels;        // the pixel data as stored

  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out;
    auto put16 = [&](std::uint32_t v) {
      out.push_back(static_cast<std::uint8_t>(v));
      out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto put32 = [&](std::uint32_t v) {
      put16(v & 0xFFFF);
      put16(v >> 16);
    };
    const bool core = headerSize == 12;
    const std::size_t entryBytes = core ? 3 : 4;
    const std::size_t maskBytes = headerSize == 40 ? masks.size() * 4 : 0;
    const auto tableEnd =
        static_cast<std::uint32_t>(14 + headerSize + maskBytes + table.size() * entryBytes);
    const auto pixelStart = static_cast<std::uint32_t>(tableEnd + gap.size());

    out.insert(out.end(), magic.begin(), magic.end());
    put32(pixelStart + static_cast<std::uint32_t>(pixels.size()));  // bfSize
    put32(0);                                                       // bfReserved1, 2
    put32(offBits.value_or(pixelStart));
    const std::size_t headerStart = out.size();
    put32(headerSize);
    if (core) {
      put16(static_cast<std::uint16_t>(width));
      put16(static_cast<std::uint16_t>(height));
      put16(planes);
      put16(bitCount);
    } else {
      put32(static_cast<std::uint32_t>(width));
      put32(static_cast<std::uint32_t>(height));
      put16(planes);
      put16(bitCount);
      put32(compression);
      put32(sizeImage.value_or(static_cast<std::uint32_t>(pixels.size())));
      put32(2835);  // 72 dpi
      put32(2835);
      put32(clrUsed.value_or(static_cast<std::uint32_t>(table.size())));
      put32(0);  // biClrImportant
      for (std::size_t k = 0; k < masks.size() && headerSize > 40 && 40 + k * 4 < headerSize; ++k) {
        put32(masks[k]);
      }
      // The rest of a large header: zeros. A header said to be smaller
      // than its own size field keeps the field.
      out.resize(headerStart + std::max<std::uint32_t>(headerSize, 4), 0);
      if (headerSize == 40) {
        for (std::uint32_t m : masks) {
          put32(m);
        }
      }
    }
    for (scene::Colour c : table) {
      out.push_back(static_cast<std::uint8_t>(c));
      out.push_back(static_cast<std::uint8_t>(c >> 8));
      out.push_back(static_cast<std::uint8_t>(c >> 16));
      if (!core) {
        out.push_back(0);
      }
    }
    out.insert(out.end(), gap.begin(), gap.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
  }
};

// Pads one stored row to a multiple of 4 bytes.
inline void padRow(std::vector<std::uint8_t>& data, std::size_t rowStart) {
  while ((data.size() - rowStart) % 4 != 0) {
    data.push_back(0);
  }
}

// 24-bit rows as stored (first row given is stored first), padded.
inline std::vector<std::uint8_t> rows24(const std::vector<std::vector<scene::Colour>>& rows) {
  std::vector<std::uint8_t> data;
  for (const auto& row : rows) {
    const std::size_t start = data.size();
    for (scene::Colour c : row) {
      data.push_back(static_cast<std::uint8_t>(c));
      data.push_back(static_cast<std::uint8_t>(c >> 8));
      data.push_back(static_cast<std::uint8_t>(c >> 16));
    }
    padRow(data, start);
  }
  return data;
}

// Indexed rows of 1, 4 or 8 bits per pixel as stored, padded.
inline std::vector<std::uint8_t> rowsIndexed(int bitsPerPixel,
                                             const std::vector<std::vector<int>>& rows) {
  std::vector<std::uint8_t> data;
  for (const auto& row : rows) {
    const std::size_t start = data.size();
    const int perByte = 8 / bitsPerPixel;
    for (std::size_t x = 0; x < row.size(); x += perByte) {
      int byte = 0;
      for (int k = 0; k < perByte; ++k) {
        const int index = x + k < row.size() ? row[x + k] : 0;
        byte |= index << (8 - bitsPerPixel * (k + 1));
      }
      data.push_back(static_cast<std::uint8_t>(byte));
    }
    padRow(data, start);
  }
  return data;
}

// A whole 24-bit file of one colour.
inline std::vector<std::uint8_t> solidBitmap(scene::Colour colour, int width = 4, int height = 4) {
  BmpBuilder b;
  b.width = width;
  b.height = height;
  b.pixels = rows24(std::vector<std::vector<scene::Colour>>(
      static_cast<std::size_t>(height), std::vector<scene::Colour>(width, colour)));
  return b.bytes();
}

}  // namespace bmptest
