// Bitmap files as the game reads them: BITMAPFILEHEADER, BITMAPINFOHEADER,
// colour table, pixel rows bottom-up.
#include "BmpFile.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace assetgen {

namespace {

// Appends the low 16 bits of v little-endian, low byte first, which is how every multi-byte header
// field is stored; any higher bits are dropped.
void put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Writes 32 bits as two little-endian halves, low half first; for example, 0x00012345 becomes the
// bytes 45 23 01 00.
void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;

// File header and information header; the caller appends the colour table
// (paletteEntries of them) and the pixel data (imageBytes long).
Bytes headers(int width, int height, int bitCount, std::uint32_t compression,
              std::uint32_t paletteEntries, std::uint32_t imageBytes) {
  Bytes out;
  // Pixel data begins after the 14-byte file header, the 40-byte information header and 4 bytes
  // per colour-table entry: 256 entries give 1078, 16 give 118 and none (24-bit) give 54.
  const std::uint32_t bfOffBits = kFileHeaderSize + kInfoHeaderSize + paletteEntries * 4;
  put16(out, 0x4D42);                  // "BM"
  put32(out, bfOffBits + imageBytes);  // bfSize
  put32(out, 0);                       // bfReserved1, bfReserved2
  put32(out, bfOffBits);
  put32(out, kInfoHeaderSize);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up
  put16(out, 1);                                   // biPlanes
  put16(out, static_cast<std::uint32_t>(bitCount));
  put32(out, compression);
  put32(out, imageBytes);      // biSizeImage
  put32(out, 2835);            // biXPelsPerMeter: 72 dpi
  put32(out, 2835);            // biYPelsPerMeter
  put32(out, paletteEntries);  // biClrUsed
  put32(out, 0);               // biClrImportant
  return out;
}

// Writes exactly `entries` table slots in blue, green, red, reserved order. Slots past the end of
// the palette are black, so a 3-colour palette still fills the whole table that biClrUsed
// announces.
void putPalette(Bytes& out, const std::vector<Rgb8>& palette, std::size_t entries) {
  for (std::size_t i = 0; i < entries; ++i) {
    const Rgb8 c = i < palette.size() ? palette[i] : Rgb8{};
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
}

// Packs a colour as 0xRRGGBB so that it can key a std::map. Map order is therefore red-major, and
// this sets the order of the exact palette and of the first box.
std::uint32_t key(Rgb8 c) {
  return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// One cell of the median-cut partition: distinct colours with their pixel counts.
struct Box {
  std::vector<std::pair<Rgb8, std::size_t>> colours;  // colour, pixel count
  // Spread of one channel (0 red, 1 green, 2 blue) over the box; a single colour gives 0.
  int range(int channel) const {
    int lo = 255;
    int hi = 0;
    for (const auto& [c, n] : colours) {
      const int v = channel == 0 ? c.r : channel == 1 ? c.g : c.b;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return hi - lo;
  }
};

}  // namespace

// Counts each distinct colour, builds a palette either from those colours exactly or by median
// cut, then maps every pixel to its nearest palette entry.
IndexedImage quantize(const Image& img, int maxColours) {
  std::map<std::uint32_t, std::size_t> counts;
  for (const Rgb8& p : img.pixels) {
    ++counts[key(p)];
  }
  std::vector<Rgb8> palette;
  // Because the palette is exactly the distinct colours, in ascending key order, every pixel later
  // finds itself at distance zero.
  if (static_cast<int>(counts.size()) <= maxColours) {
    for (const auto& [k, n] : counts) {
      palette.push_back({static_cast<std::uint8_t>(k >> 16), static_cast<std::uint8_t>(k >> 8),
                         static_cast<std::uint8_t>(k)});
    }
  } else {
    std::vector<Box> boxes(1);
    for (const auto& [k, n] : counts) {
      boxes[0].colours.push_back({{static_cast<std::uint8_t>(k >> 16),
                                   static_cast<std::uint8_t>(k >> 8), static_cast<std::uint8_t>(k)},
                                  n});
    }
    // Each pass splits one box in two, so the loop stops at maxColours boxes unless no box can be
    // split.
    while (static_cast<int>(boxes.size()) < maxColours) {
      // Split the box with the widest channel at its pixel-weighted median.
      std::size_t best = 0;
      int bestRange = -1;
      int bestChannel = 0;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].colours.size() < 2) {
          continue;
        }
        for (int ch = 0; ch < 3; ++ch) {
          // Strict comparison keeps the earliest box and the lowest channel on ties.
          if (boxes[i].range(ch) > bestRange) {
            bestRange = boxes[i].range(ch);
            best = i;
            bestChannel = ch;
          }
        }
      }
      // Distinct colours always differ in some channel, so bestRange stays at or below 0 only when
      // no box holds two colours. The palette then has fewer than maxColours entries.
      if (bestRange <= 0) {
        break;
      }
      // std::sort is not stable, so the order of colours with equal channel values is unspecified.
      auto& cs = boxes[best].colours;
      std::sort(cs.begin(), cs.end(), [bestChannel](const auto& l, const auto& r) {
        const auto v = [bestChannel](Rgb8 c) {
          return bestChannel == 0 ? c.r : bestChannel == 1 ? c.g : c.b;
        };
        return v(l.first) < v(r.first);
      });
      std::size_t total = 0;
      for (const auto& c : cs) {
        total += c.second;
      }
      std::size_t acc = 0;
      // cut is the number of colours kept in the lower half. It is the first point where the pixel
      // count reaches half the total, at most size-1 so both halves are non-empty. With counts
      // 5,1,1,1 (total 8), 5*2 >= 8 gives cut 1.
      std::size_t cut = 1;
      for (std::size_t i = 0; i + 1 < cs.size(); ++i) {
        acc += cs[i].second;
        cut = i + 1;
        if (acc * 2 >= total) {
          break;
        }
      }
      // The upper part goes to a new box. cs is not touched after the push_back, which may
      // reallocate boxes.
      Box other;
      other.colours.assign(cs.begin() + static_cast<std::ptrdiff_t>(cut), cs.end());
      cs.resize(cut);
      boxes.push_back(std::move(other));
    }
    // Each box becomes its pixel-weighted mean colour, rounded to nearest by adding 0.5 before
    // truncation. n is never zero, because every box holds at least one counted colour.
    for (const Box& b : boxes) {
      double r = 0, g = 0, bl = 0, n = 0;
      for (const auto& [c, cnt] : b.colours) {
        r += c.r * double(cnt);
        g += c.g * double(cnt);
        bl += c.b * double(cnt);
        n += double(cnt);
      }
      palette.push_back({static_cast<std::uint8_t>(r / n + 0.5),
                         static_cast<std::uint8_t>(g / n + 0.5),
                         static_cast<std::uint8_t>(bl / n + 0.5)});
    }
  }
  IndexedImage out;
  out.width = img.width;
  out.height = img.height;
  out.palette = palette;
  out.indices.reserve(img.pixels.size());
  // Caches the nearest index for each distinct colour, so the palette is scanned once per colour
  // rather than once per pixel.
  std::map<std::uint32_t, std::uint8_t> nearest;
  for (const Rgb8& p : img.pixels) {
    auto it = nearest.find(key(p));
    if (it == nearest.end()) {
      int bestIndex = 0;
      // Larger than any squared distance, which is at most 3*255*255 = 195075.
      int bestDist = 1 << 30;
      for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = p.r - palette[i].r;
        const int dg = p.g - palette[i].g;
        const int db = p.b - palette[i].b;
        const int dist = dr * dr + dg * dg + db * db;
        // Strict comparison keeps the lowest index on ties.
        if (dist < bestDist) {
          bestDist = dist;
          bestIndex = static_cast<int>(i);
        }
      }
      it = nearest.emplace(key(p), static_cast<std::uint8_t>(bestIndex)).first;
    }
    out.indices.push_back(it->second);
  }
  return out;
}

Bytes bmp24(const Image& img) {
  // Each row takes 3 bytes per pixel, rounded up to a multiple of 4; width 5 gives 15, padded to
  // 16.
  const std::uint32_t stride = (static_cast<std::uint32_t>(img.width) * 3 + 3) & ~3u;
  Bytes out = headers(img.width, img.height, 24, kBiRgb, 0, stride * img.height);
  // A positive height means bottom-up storage, so the bottom image row is written first.
  for (int y = img.height - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    for (int x = 0; x < img.width; ++x) {
      const Rgb8& p = img.at(x, y);
      out.push_back(p.b);
      out.push_back(p.g);
      out.push_back(p.r);
    }
    // Zero-fills the row out to the stride.
    out.resize(start + stride, 0);
  }
  return out;
}

Bytes encodeRle8(const IndexedImage& img) {
  Bytes out;
  const auto w = static_cast<std::size_t>(img.width);
  for (int y = img.height - 1; y >= 0; --y) {
    const std::uint8_t* row = img.indices.data() + static_cast<std::size_t>(y) * w;
    std::size_t x = 0;
    while (x < w) {
      // Length of the run of equal pixels starting here.
      std::size_t run = 1;
      // A count byte holds at most 255, so longer runs become several encoded runs.
      while (x + run < w && run < 255 && row[x + run] == row[x]) {
        ++run;
      }
      if (run >= 2) {
        out.push_back(static_cast<std::uint8_t>(run));
        out.push_back(row[x]);
        x += run;
        continue;
      }
      // Gather differing pixels until a run of two begins.
      std::size_t lit = 1;
      // The literal stretch stops just before a pixel that begins an equal pair, so that pair
      // becomes an encoded run. In row 1 2 3 3, lit stops at 2.
      while (x + lit < w && lit < 255 && !(x + lit + 1 < w && row[x + lit] == row[x + lit + 1])) {
        ++lit;
      }
      // A zero followed by 0, 1 or 2 is an end-of-line, end-of-bitmap or delta escape, so absolute
      // counts must be at least 3.
      if (lit < 3) {
        // Absolute mode needs at least three pixels: emit runs of one.
        for (std::size_t i = 0; i < lit; ++i) {
          out.push_back(1);
          out.push_back(row[x + i]);
        }
      } else {
        out.push_back(0);
        out.push_back(static_cast<std::uint8_t>(lit));
        out.insert(out.end(), row + x, row + x + lit);
        if (lit % 2 == 1) {
          out.push_back(0);  // absolute runs end on a word boundary
        }
      }
      x += lit;
    }
    // Every row ends with an escape. Because rows go bottom-up, y == 0 is the last row written.
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);  // end of bitmap after the top row, else end of line
  }
  return out;
}

Bytes bmpRle8(const IndexedImage& img) {
  if (img.palette.size() > 256) {
    throw std::invalid_argument("RLE8 needs at most 256 colours");
  }
  // The pixels are encoded first because their length goes into bfSize and biSizeImage.
  const Bytes pixels = encodeRle8(img);
  // The colour table always has 256 slots, padded by putPalette.
  Bytes out =
      headers(img.width, img.height, 8, kBiRle8, 256, static_cast<std::uint32_t>(pixels.size()));
  putPalette(out, img.palette, 256);
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

Bytes bmp4(const IndexedImage& img) {
  if (img.palette.size() > 16) {
    throw std::invalid_argument("a 4-bit bitmap has at most 16 colours");
  }
  // Two pixels per byte, rounded up, then to a multiple of 4; width 9 gives 5 bytes, padded to 8.
  const std::uint32_t stride = ((static_cast<std::uint32_t>(img.width) + 1) / 2 + 3) & ~3u;
  Bytes out = headers(img.width, img.height, 4, kBiRgb, 16, stride * img.height);
  putPalette(out, img.palette, 16);
  const auto w = static_cast<std::size_t>(img.width);
  for (int y = img.height - 1; y >= 0; --y) {
    const std::size_t start = out.size();
    for (std::size_t x = 0; x < w; x += 2) {
      // The left pixel of each pair takes the high nibble. With an odd width, the last byte's low
      // nibble is 0.
      const std::uint8_t hi = img.indices[static_cast<std::size_t>(y) * w + x];
      const std::uint8_t lo = x + 1 < w ? img.indices[static_cast<std::size_t>(y) * w + x + 1] : 0;
      out.push_back(static_cast<std::uint8_t>((hi << 4) | (lo & 0x0F)));
    }
    out.resize(start + stride, 0);
  }
  return out;
}

}  // namespace assetgen
