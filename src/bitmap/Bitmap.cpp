// The bitmap reader. Every size comes from the file, so each one is checked in
// 64 bits against what the file holds before anything is read or allocated;
// the pixel loops then run over memory already known to be there.
#include "bitmap/Bitmap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "bitmap/Error.h"

namespace scene {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;

// The side of the largest square picture, for people: kMaxPicturePixels is
// said as "4096 x 4096".
constexpr std::int64_t kMaxSidePx = 4096;
static_assert(kMaxSidePx * kMaxSidePx == kMaxPicturePixels);

// Each refusal gives the game's text, and for bmpcheck which check failed
// with its numbers.
[[noreturn]] void streamReadError(const std::string& reason) {
  throw Error("Stream read error", reason);
}
[[noreturn]] void notValid(const std::string& reason) {
  throw Error("Bitmap image is not valid", reason);
}

// "0x1f0000"; with `digits`, at least that many ("0x00").
std::string hex(std::uint32_t value, int digits = 1) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*x", digits, static_cast<unsigned>(value));
  return text;
}

// "5 pixels", "1 pixel".
std::string plural(std::uint64_t n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

std::uint16_t readU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t readU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

// The information header, whichever of its sizes the file uses.
struct InfoHeader {
  std::uint32_t biSize = 0;
  std::int64_t biWidth = 0;
  std::int64_t biHeight = 0;  // negative: rows stored top first
  std::uint16_t biPlanes = 0;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = kBiRgb;
  std::uint32_t biSizeImage = 0;
  std::uint32_t biClrUsed = 0;
  std::array<std::uint32_t, 3> masks{};  // red, green, blue
};

bool knownHeaderSize(std::uint32_t biSize) {
  switch (biSize) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
      return true;
    default:
      return false;
  }
}

bool isBitfields(std::uint32_t compression) {
  return compression == kBiBitfields || compression == kBiAlphaBitfields;
}

// Why the reader cannot decode this depth with this compression, or "" when
// it can.
std::string unknownDepthOrCompression(const InfoHeader& h) {
  const std::string bits = std::to_string(h.biBitCount);
  switch (h.biCompression) {
    case kBiRgb:
      if (h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 16 ||
          h.biBitCount == 24 || h.biBitCount == 32) {
        return "";
      }
      return "bit count " + bits + " is none of 1, 4, 8, 16, 24, 32";
    case kBiRle8:
      return h.biBitCount == 8 ? "" : "RLE8 needs a bit count of 8, not " + bits;
    case kBiRle4:
      return h.biBitCount == 4 ? "" : "RLE4 needs a bit count of 4, not " + bits;
    case kBiBitfields:
    case kBiAlphaBitfields:
      if (h.biBitCount == 16 || h.biBitCount == 32) {
        return "";
      }
      return "bit fields need a bit count of 16 or 32, not " + bits;
    case 4:
      return "compression 4 (JPEG) is none of 0, 1, 2, 3, 6";
    case 5:
      return "compression 5 (PNG) is none of 0, 1, 2, 3, 6";
    default:
      return "compression " + std::to_string(h.biCompression) + " is none of 0, 1, 2, 3, 6";
  }
}

// One colour channel of a 16- or 32-bit pixel: where its bits are and how
// they widen to 8 bits (5 bits of 31 become 255, not 248).
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int dropBits = 0;  // a channel wider than 8 bits keeps its top 8
  std::array<std::uint8_t, 256> to8{};

  std::uint32_t operator()(std::uint32_t pixel) const {
    return to8[((pixel & mask) >> shift) >> dropBits];
  }
};

Channel makeChannel(std::uint32_t mask, const char* name) {
  Channel c;
  c.mask = mask;
  if (mask == 0) {
    return c;  // this colour is absent: always 0
  }
  c.shift = std::countr_zero(mask);
  const std::uint32_t bits = mask >> c.shift;
  if ((bits & (bits + 1)) != 0) {
    // A mask with holes has no colour meaning.
    notValid(std::string(name) + " mask " + hex(mask) + " has a gap in its bits");
  }
  const int width = std::popcount(bits);
  c.dropBits = std::max(0, width - 8);
  const std::uint32_t top = (std::uint32_t{1} << std::min(width, 8)) - 1;
  for (std::uint32_t v = 0; v <= top; ++v) {
    c.to8[v] = static_cast<std::uint8_t>((v * 255 + top / 2) / top);
  }
  return c;
}

// Sets `count` pixels to one colour. Long runs go by doubling copies, which
// the C library makes many bytes at a time.
void fillColour(Colour* dst, std::size_t count, Colour colour) {
  std::size_t done = std::min<std::size_t>(count, 16);
  std::fill_n(dst, done, colour);
  while (done < count) {
    const std::size_t chunk = std::min(done, count - done);
    std::memcpy(dst + done, dst, chunk * sizeof(Colour));
    done += chunk;
  }
}

// A colour index past the end of the file's colour table: the table holds
// kBadIndex | index there, so that a refusal can name the index.
constexpr Colour kBadIndex = 0xFF000000u;
using ColourTable = std::array<Colour, 256>;

std::string badIndexReason(Colour badEntry, std::uint64_t tableEntries) {
  return "colour index " + std::to_string(badEntry & 0xFF) + " past a " +
         std::to_string(tableEntries) + "-entry table";
}

// What is left of the data after a code: "only 2 follow", "none follows".
std::string onlyFollow(std::size_t left) {
  if (left == 0) {
    return "none follows";
  }
  return "only " + std::to_string(left) + (left == 1 ? " follows" : " follow");
}

// A place in the picture as it is shown, for people: counted from 0 at the
// top left, whichever way the file stores its rows.
std::string at(std::int64_t row, std::int64_t column) {
  return "row " + std::to_string(row) + ", column " + std::to_string(column);
}

InfoHeader readInfoHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeaderBytes + 4) {
    streamReadError("file is " + plural(bytes.size(), "byte") +
                    ", too short for the header size at bytes 14 to 17");
  }
  const std::uint8_t* p = bytes.data() + kFileHeaderBytes;
  InfoHeader h;
  h.biSize = readU32(p);
  if (!knownHeaderSize(h.biSize)) {
    notValid("header size " + std::to_string(h.biSize) + " is none of 12, 40, 52, 56, 108, 124");
  }
  if (bytes.size() - kFileHeaderBytes < h.biSize) {
    streamReadError("file is " + plural(bytes.size(), "byte") + ", shorter than the " +
                    std::to_string(kFileHeaderBytes + h.biSize) + " its " +
                    std::to_string(h.biSize) + "-byte information header needs");
  }
  if (h.biSize == 12) {
    // The OS/2 core header: unsigned 16-bit sizes, always bottom-up, no compression.
    h.biWidth = readU16(p + 4);
    h.biHeight = readU16(p + 6);
    h.biPlanes = readU16(p + 8);
    h.biBitCount = readU16(p + 10);
    return h;
  }
  h.biWidth = static_cast<std::int32_t>(readU32(p + 4));
  h.biHeight = static_cast<std::int32_t>(readU32(p + 8));
  h.biPlanes = readU16(p + 12);
  h.biBitCount = readU16(p + 14);
  h.biCompression = readU32(p + 16);
  h.biSizeImage = readU32(p + 20);
  h.biClrUsed = readU32(p + 32);
  if (h.biSize >= 52) {
    h.masks = {readU32(p + 40), readU32(p + 44), readU32(p + 48)};
  }
  return h;
}

// Where the pieces of the file lie, all offsets within the file.
struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool topDown = false;
  std::uint64_t tableStart = 0;
  std::uint64_t tableEntries = 0;
  std::uint64_t tableEntryBytes = 4;
  std::uint64_t pixelStart = 0;
};

// Row `stored` of the file (0 = first stored) as a row of the picture.
Colour* pictureRow(Picture& picture, const Layout& layout, std::int64_t stored) {
  const std::int64_t shown = layout.topDown ? stored : layout.height - 1 - stored;
  return picture.pixels.data() + shown * layout.width;
}

// Bytes of one stored row: whole 32-bit words.
std::uint64_t rowStride(const Layout& layout, int bitsPerPixel) {
  return ((static_cast<std::uint64_t>(layout.width) * bitsPerPixel + 31) / 32) * 4;
}

// Whether the file holds every row of uncompressed pixels.
bool holdsAllRows(std::span<const std::uint8_t> bytes, const Layout& layout, int bitsPerPixel) {
  return layout.pixelStart <= bytes.size() &&
         (bytes.size() - layout.pixelStart) / rowStride(layout, bitsPerPixel) >=
             static_cast<std::uint64_t>(layout.height);
}

// Calls decodeRow(stored row, picture row, width) for every row; the rows
// are known to be in the file (holdsAllRows).
template <typename DecodeRow>
void decodeRows(std::span<const std::uint8_t> bytes, const Layout& layout, int bitsPerPixel,
                Picture& picture, DecodeRow decodeRow) {
  const std::uint64_t stride = rowStride(layout, bitsPerPixel);
  const std::uint8_t* src = bytes.data() + layout.pixelStart;
  const int w = static_cast<int>(layout.width);
  for (std::int64_t row = 0; row < layout.height; ++row, src += stride) {
    decodeRow(src, pictureRow(picture, layout, row), w);
  }
}

void decodeIndexed(std::span<const std::uint8_t> bytes, const Layout& layout, int bitsPerPixel,
                   const ColourTable& table, Picture& picture) {
  Colour seen = 0;  // every colour written, or-ed: shows an index past the table
  switch (bitsPerPixel) {
    case 1:
      decodeRows(bytes, layout, 1, picture, [&](const std::uint8_t* src, Colour* dst, int w) {
        for (int x = 0; x < w; ++x) {
          const Colour c = table[(src[x >> 3] >> (7 - (x & 7))) & 1];
          seen |= c;
          dst[x] = c;
        }
      });
      break;
    case 4:
      decodeRows(bytes, layout, 4, picture, [&](const std::uint8_t* src, Colour* dst, int w) {
        for (int x = 0; x < w; ++x) {
          const Colour c = table[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF];
          seen |= c;
          dst[x] = c;
        }
      });
      break;
    default:
      decodeRows(bytes, layout, 8, picture, [&](const std::uint8_t* src, Colour* dst, int w) {
        for (int x = 0; x < w; ++x) {
          const Colour c = table[src[x]];
          seen |= c;
          dst[x] = c;
        }
      });
      break;
  }
  if (seen & kBadIndex) {
    const auto& pixels = picture.pixels;
    const auto bad =
        std::find_if(pixels.begin(), pixels.end(), [](Colour c) { return (c & kBadIndex) != 0; });
    const std::int64_t i = bad - pixels.begin();
    notValid(badIndexReason(*bad, layout.tableEntries) + " at " +
             at(i / layout.width, i % layout.width));
  }
}

// Run-length encoded pixels (RLE8, or RLE4 with two colours per byte) into a
// picture filled with colour 0 of the table. Rows run bottom-up; pixels that
// no code sets keep that colour, as they would in a cleared index buffer.
//
// Common encoders code each row as it is stored uncompressed, padding and
// all, so a row whose width is not a whole number of 32-bit words ends with a
// run past its last pixel. Such pixels are dropped, as are pixels above the
// top row. Once a row's data reaches the end of its padding, what follows is
// the next row's data even without an end-of-line code; before that, runs
// are more padding. A delta that leaves the picture is not valid; data that
// ends in the middle of a code, or before the last row is done without an
// end-of-bitmap code, was cut short.
void decodeRle(std::span<const std::uint8_t> data, const Layout& layout, bool rle4,
               const ColourTable& table, Picture& picture) {
  const std::int64_t w = layout.width;
  const std::int64_t h = layout.height;
  // Pixels in a stored row with its padding: 4 bytes hold 4 (RLE8) or 8 (RLE4).
  const std::int64_t paddedWidth = rle4 ? (w + 7) / 8 * 8 : (w + 3) / 4 * 4;
  const std::size_t n = data.size();
  std::int64_t x = 0;  // may pass the width: the rest of the row is dropped
  std::int64_t y = 0;  // row from the bottom; rows from h on are dropped
  std::size_t i = 0;
  // For people: where the code at data[i] is in the file.
  const auto fileByte = [&](std::size_t dataIndex) {
    return std::to_string(layout.pixelStart + dataIndex);
  };
  // Starts a run of `count` pixels: moves on to the next row when this one is
  // done with its padding, and says how many of the run's pixels are shown.
  const auto startRun = [&](std::int64_t count) -> std::int64_t {
    if (x >= paddedWidth) {
      x = 0;
      ++y;
    }
    return y < h ? std::clamp<std::int64_t>(w - x, 0, count) : 0;
  };
  while (n - i >= 2) {
    const std::uint8_t first = data[i];
    const std::uint8_t second = data[i + 1];
    i += 2;
    if (first > 0) {
      // Encoded run: `first` pixels of one colour (RLE4: of two, alternating).
      const std::int64_t shown = startRun(first);
      if (shown > 0) {
        const Colour even = table[rle4 ? second >> 4 : second];
        const Colour odd = rle4 ? table[second & 0xF] : even;
        if ((even | (shown > 1 ? odd : 0)) & kBadIndex) {
          const bool evenBad = (even & kBadIndex) != 0;
          notValid(badIndexReason(evenBad ? even : odd, layout.tableEntries) +
                   " in an RLE run at " + at(h - 1 - y, evenBad ? x : x + 1));
        }
        Colour* dst = pictureRow(picture, layout, y) + x;
        if (even == odd) {
          fillColour(dst, static_cast<std::size_t>(shown), even);
        } else {
          for (std::int64_t k = 0; k < shown; ++k) {
            dst[k] = (k & 1) ? odd : even;
          }
        }
      }
      x += first;
    } else if (second == 0) {  // end of line
      x = 0;
      ++y;
    } else if (second == 1) {  // end of bitmap
      return;
    } else if (second == 2) {  // delta: move right and up
      if (n - i < 2) {
        streamReadError("RLE delta at byte " + fileByte(i - 2) + " needs 2 bytes after its code; " +
                        onlyFollow(n - i));
      }
      const std::uint8_t right = data[i];
      const std::uint8_t up = data[i + 1];
      x += right;
      y += up;
      i += 2;
      if (x > w || y > h) {
        const std::string delta = "RLE delta (" + std::to_string(right) + " right, " +
                                  std::to_string(up) + " up) at byte " + fileByte(i - 4);
        if (x > w) {
          notValid(delta + " moves to column " + std::to_string(x) + ", past the width of " +
                   std::to_string(w));
        }
        notValid(delta + " moves past the top of the " + plural(h, "row"));
      }
    } else {
      // Absolute run: `second` pixels each with its own index, padded to a
      // 16-bit boundary.
      const std::size_t count = second;
      const std::size_t dataBytes = rle4 ? (count + 1) / 2 : count;
      if (n - i < dataBytes) {
        streamReadError("RLE absolute run of " + plural(count, "pixel") + " at byte " +
                        fileByte(i - 2) + " needs " + plural(dataBytes, "byte") +
                        " after its code; " + onlyFollow(n - i));
      }
      const auto shown = static_cast<std::size_t>(startRun(second));
      if (shown > 0) {
        Colour* dst = pictureRow(picture, layout, y) + x;
        Colour seen = 0;
        for (std::size_t k = 0; k < shown; ++k) {
          const std::uint8_t byte = data[i + (rle4 ? k / 2 : k)];
          const Colour c = table[rle4 ? ((k & 1) ? byte & 0xF : byte >> 4) : byte];
          seen |= c;
          dst[k] = c;
        }
        if (seen & kBadIndex) {
          const Colour* bad =
              std::find_if(dst, dst + shown, [](Colour c) { return c & kBadIndex; });
          notValid(badIndexReason(*bad, layout.tableEntries) + " in an RLE absolute run at " +
                   at(h - 1 - y, x + (bad - dst)));
        }
      }
      x += static_cast<std::int64_t>(count);
      i = std::min(n, i + dataBytes + (dataBytes & 1));  // a missing last pad byte is fine
    }
  }
  const bool lastRowDone = y >= h || (y == h - 1 && x >= w);
  if (!lastRowDone) {
    if (i < n) {
      streamReadError("RLE data ends inside the code at byte " + fileByte(i));
    }
    streamReadError("RLE data of " + plural(n, "byte") + " ends at " + at(h - 1 - y, x) +
                    ", before the last row is done and with no end-of-bitmap code");
  }
}

void decodeRgb(std::span<const std::uint8_t> bytes, const Layout& layout, int bitsPerPixel,
               Picture& picture) {
  if (bitsPerPixel == 24) {
    decodeRows(bytes, layout, 24, picture, [](const std::uint8_t* src, Colour* dst, int w) {
      // Blue, green, red and the next byte, read as one little-endian word,
      // are 0x??RRGGBB: one load a pixel. The row's last pixel is read byte by
      // byte, as its next byte may lie past the end of the file.
      int x = 0;
      for (; x < w - 1; ++x, src += 3) {
        dst[x] = readU32(src) & 0xFFFFFF;
      }
      dst[x] = rgb(src[2], src[1], src[0]);
    });
  } else {  // 32 bits: blue, green, red, unused
    decodeRows(bytes, layout, 32, picture, [](const std::uint8_t* src, Colour* dst, int w) {
      for (int x = 0; x < w; ++x, src += 4) {
        dst[x] = rgb(src[2], src[1], src[0]);
      }
    });
  }
}

void decodeMasked(std::span<const std::uint8_t> bytes, const Layout& layout, int bitsPerPixel,
                  const std::array<std::uint32_t, 3>& masks, Picture& picture) {
  const Channel red = makeChannel(masks[0], "red");
  const Channel green = makeChannel(masks[1], "green");
  const Channel blue = makeChannel(masks[2], "blue");
  auto colour = [&](std::uint32_t pixel) {
    return (red(pixel) << 16) | (green(pixel) << 8) | blue(pixel);
  };
  if (bitsPerPixel == 16) {
    decodeRows(bytes, layout, 16, picture, [&](const std::uint8_t* src, Colour* dst, int w) {
      for (int x = 0; x < w; ++x, src += 2) {
        dst[x] = colour(readU16(src));
      }
    });
  } else {
    decodeRows(bytes, layout, 32, picture, [&](const std::uint8_t* src, Colour* dst, int w) {
      for (int x = 0; x < w; ++x, src += 4) {
        dst[x] = colour(readU32(src));
      }
    });
  }
}

}  // namespace

namespace {

// The file's depth and compression, beside the picture decoded into `picture`.
struct Format {
  int bitsPerPixel = 0;
  std::uint32_t compression = 0;
};

Format decodeInto(std::span<const std::uint8_t> bytes, Picture& picture) {
  if (bytes.empty()) {
    // A zero-byte file is an empty picture; the storage stays for the next.
    picture.width = 0;
    picture.height = 0;
    picture.pixels.clear();
    picture.keyColour = 0;
    return {};
  }
  // Words for the reasons, made only when a check fails.
  const auto fileSize = [&] { return plural(bytes.size(), "byte"); };
  if (bytes.size() < kFileHeaderBytes) {
    streamReadError("file is " + fileSize() + ", shorter than its " +
                    std::to_string(kFileHeaderBytes) + "-byte file header");
  }
  if (bytes[0] != 'B' || bytes[1] != 'M') {
    notValid("file starts with bytes " + hex(bytes[0], 2) + " " + hex(bytes[1], 2) +
             ", not \"BM\"");
  }
  const std::uint32_t bfOffBits = readU32(bytes.data() + 10);
  InfoHeader h = readInfoHeader(bytes);
  if (h.biPlanes != 1) {
    notValid("plane count " + std::to_string(h.biPlanes) + " is not 1");
  }
  if (const std::string problem = unknownDepthOrCompression(h); !problem.empty()) {
    notValid(problem);
  }
  const bool rle = h.biCompression == kBiRle8 || h.biCompression == kBiRle4;
  // Negative heights mean top-down rows; INT_MIN has no positive twin, and
  // run-length data is always stored bottom-up.
  if (h.biWidth <= 0) {
    notValid("width " + std::to_string(h.biWidth) + " is not positive");
  }
  if (h.biHeight == 0) {
    notValid("height 0 leaves no rows");
  }
  if (h.biHeight == INT_MIN) {
    notValid("height " + std::to_string(h.biHeight) + " has no positive row count in 32 bits");
  }
  if (h.biHeight < 0 && rle) {
    notValid(std::string(h.biCompression == kBiRle8 ? "RLE8" : "RLE4") +
             " data stored top-down (height " + std::to_string(h.biHeight) +
             "); run-length rows only go bottom-up");
  }
  Layout layout;
  layout.width = h.biWidth;
  layout.topDown = h.biHeight < 0;
  layout.height = layout.topDown ? -h.biHeight : h.biHeight;
  const auto size = [&] {
    return std::to_string(layout.width) + " x " + std::to_string(layout.height);
  };
  if (layout.width * layout.height > kMaxPicturePixels) {
    notValid("picture of " + size() + " pixels is over the " + std::to_string(kMaxSidePx) + " x " +
             std::to_string(kMaxSidePx) + " limit (" +
             std::to_string(layout.width * layout.height) + " > " +
             std::to_string(kMaxPicturePixels) + " pixels)");
  }

  // Colour masks follow a 40-byte header; the larger headers hold them.
  layout.tableStart = kFileHeaderBytes + h.biSize;
  if (isBitfields(h.biCompression) && h.biSize == 40) {
    const std::uint64_t maskBytes = h.biCompression == kBiAlphaBitfields ? 16 : 12;
    if (bytes.size() < layout.tableStart + maskBytes) {
      streamReadError("file is " + fileSize() + ", shorter than the " +
                      std::to_string(layout.tableStart + maskBytes) + " its " +
                      std::to_string(maskBytes) + " bytes of colour masks after the " +
                      "40-byte header need");
    }
    const std::uint8_t* p = bytes.data() + layout.tableStart;
    h.masks = {readU32(p), readU32(p + 4), readU32(p + 8)};
    layout.tableStart += maskBytes;
  }
  if (isBitfields(h.biCompression) && h.masks == std::array<std::uint32_t, 3>{}) {
    notValid("bit fields with the red, green and blue masks all 0");
  }
  if (h.biBitCount == 16 && !isBitfields(h.biCompression)) {
    h.masks = {0x7C00, 0x03E0, 0x001F};  // 5-5-5
  }
  if (h.biBitCount == 16) {
    constexpr std::array<const char*, 3> kNames = {"red", "green", "blue"};
    for (std::size_t k = 0; k < h.masks.size(); ++k) {
      if (h.masks[k] > 0xFFFF) {
        notValid(std::string(kNames[k]) + " mask " + hex(h.masks[k]) +
                 " reaches past the 16 bits of a pixel");
      }
    }
  }

  // The colour table: 'colours used' entries, or all 2^bpp when that is 0.
  // Deeper pictures may carry one too; it is skipped, never read.
  layout.tableEntryBytes = h.biSize == 12 ? 3 : 4;
  layout.tableEntries = h.biClrUsed;
  if (h.biBitCount <= 8 && (h.biClrUsed == 0 || h.biSize == 12)) {
    layout.tableEntries = std::uint64_t{1} << h.biBitCount;
  }
  const std::uint64_t tableEnd = layout.tableStart + layout.tableEntries * layout.tableEntryBytes;
  ColourTable table;
  for (std::size_t k = 0; k < table.size(); ++k) {
    table[k] = kBadIndex | static_cast<Colour>(k);
  }
  const auto tableSize = [&] {
    return "colour table of " + std::to_string(layout.tableEntries) + " " +
           std::to_string(layout.tableEntryBytes) + "-byte entries";
  };
  if (h.biBitCount <= 8) {
    if (tableEnd > bytes.size()) {
      streamReadError("file is " + fileSize() + ", shorter than the " + std::to_string(tableEnd) +
                      " its " + tableSize() + " needs");
    }
    const std::size_t used =
        static_cast<std::size_t>(std::min<std::uint64_t>(layout.tableEntries, 256));
    for (std::size_t k = 0; k < used; ++k) {
      const std::uint8_t* e = bytes.data() + layout.tableStart + k * layout.tableEntryBytes;
      table[k] = rgb(e[2], e[1], e[0]);
    }
  }
  // Pixels start where the file header says, unless that points into the
  // headers or the table (some writers leave it 0): then right after them.
  layout.pixelStart = std::max<std::uint64_t>(bfOffBits, tableEnd);
  const auto pixelsPastTheEndReason = [&]() -> std::string {
    if (bfOffBits >= tableEnd) {
      return "pixel data offset " + std::to_string(bfOffBits) + " is past the end of the " +
             std::to_string(bytes.size()) + "-byte file";
    }
    return "pixel data after the " + tableSize() + " would start at byte " +
           std::to_string(tableEnd) + ", past the end of the " + std::to_string(bytes.size()) +
           "-byte file";
  };

  // Everything the pixels need must be in the file before the picture is made.
  std::span<const std::uint8_t> rleData;
  if (rle) {
    if (layout.pixelStart > bytes.size()) {
      streamReadError(pixelsPastTheEndReason());
    }
    rleData = bytes.subspan(static_cast<std::size_t>(layout.pixelStart));
    if (h.biSizeImage != 0 && h.biSizeImage < rleData.size()) {
      rleData = rleData.first(h.biSizeImage);
    }
    // Runs, deltas and an early end of bitmap let a few bytes cover many
    // pixels, but no real picture needs more than a handful of bytes per row;
    // a tiny file claiming a huge picture is not one.
    if (layout.width * layout.height >
        kMaxRlePixelsPerByte *
            static_cast<std::int64_t>(std::max<std::size_t>(rleData.size(), 1))) {
      notValid("RLE data of " + plural(rleData.size(), "byte") + " for " + size() +
               " pixels claims more than " + std::to_string(kMaxRlePixelsPerByte) +
               " pixels per byte (cap against tiny files that decode huge)");
    }
  } else if (!holdsAllRows(bytes, layout, h.biBitCount)) {
    if (layout.pixelStart > bytes.size()) {
      streamReadError(pixelsPastTheEndReason());
    }
    const std::uint64_t stride = rowStride(layout, h.biBitCount);
    streamReadError("pixel data from byte " + std::to_string(layout.pixelStart) + " holds " +
                    std::to_string((bytes.size() - layout.pixelStart) / stride) + " of the " +
                    plural(static_cast<std::uint64_t>(layout.height), "row") + " of " +
                    plural(stride, "byte") + " the picture needs, in a " +
                    std::to_string(bytes.size()) + "-byte file");
  }

  // The picture's storage is reused when it is large enough. Every kind but
  // run-length data writes each pixel; run-length data starts from colour 0 of
  // the table, as a cleared index buffer would.
  const auto pixelCount = static_cast<std::size_t>(layout.width * layout.height);
  if (rle) {
    picture.pixels.assign(pixelCount, table[0]);
  } else {
    picture.pixels.resize(pixelCount);
  }
  picture.width = static_cast<int>(layout.width);
  picture.height = static_cast<int>(layout.height);

  if (rle) {
    decodeRle(rleData, layout, h.biCompression == kBiRle4, table, picture);
  } else if (h.biBitCount <= 8) {
    decodeIndexed(bytes, layout, h.biBitCount, table, picture);
  } else if (h.biBitCount == 16 || isBitfields(h.biCompression)) {
    decodeMasked(bytes, layout, h.biBitCount, h.masks, picture);
  } else {
    decodeRgb(bytes, layout, h.biBitCount, picture);
  }

  // The key colour: the bottom-left pixel as shown; a one-bit picture always
  // keys out white, whatever its two colours.
  picture.keyColour = h.biBitCount == 1 ? rgb(255, 255, 255) : picture.at(0, picture.height - 1);
  return {h.biBitCount, h.biCompression};
}

}  // namespace

Bitmap decodeBitmap(std::span<const std::uint8_t> bytes) {
  Bitmap bitmap;
  const Format format = decodeInto(bytes, bitmap.picture);
  bitmap.bitsPerPixel = format.bitsPerPixel;
  bitmap.compression = format.compression;
  return bitmap;
}

void decodeBitmapInto(std::span<const std::uint8_t> bytes, Picture& into) {
  decodeInto(bytes, into);
}

}  // namespace scene
