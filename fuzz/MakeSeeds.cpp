// fuzz_seeds: writes the bitmap fuzzer's seed corpus into a folder: small
// files of every kind the reader knows (each depth, each header size, both
// run-length codings with every code), the usual ways a file goes wrong, and
// the built-in pictures.
//   fuzz_seeds OUT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "game/BuiltinPictures.h"

namespace {

using bmptest::BmpBuilder;
using Bytes = std::vector<std::uint8_t>;

// Each seed's name becomes its file name, with ".bmp" added by main.
struct Seed {
  std::string name;
  Bytes bytes;
};

// The four-colour table used by the indexed and run-length seeds; any index above 3 points past
// it.
const std::vector<scene::Colour> kTable4 = {0x000000, 0xFF0000, 0x00FF00, 0xFF00FF};

// Width comes from the first row's length and height from the row count, so `rows` must not be
// empty. rowsIndexed packs the indices at the given depth.
BmpBuilder indexed(int bitsPerPixel, std::vector<std::vector<int>> rows) {
  BmpBuilder b;
  b.bitCount = static_cast<std::uint16_t>(bitsPerPixel);
  b.width = static_cast<std::int32_t>(rows[0].size());
  b.height = static_cast<std::int32_t>(rows.size());
  b.table = kTable4;
  b.pixels = bmptest::rowsIndexed(bitsPerPixel, rows);
  return b;
}

// A 3 x 2 picture using compression 3 (bit fields) and the given masks. Rows are 8 bytes at 16
// bits (6 padded to 4-byte alignment) and 12 bytes at 32 bits, and every byte is filled with 0x5A.
BmpBuilder masked(std::uint16_t bitsPerPixel, std::uint32_t headerSize,
                  std::vector<std::uint32_t> masks) {
  BmpBuilder b;
  b.headerSize = headerSize;
  b.bitCount = bitsPerPixel;
  b.compression = 3;
  b.masks = std::move(masks);
  b.width = 3;
  b.height = 2;
  b.pixels.assign(static_cast<std::size_t>(bitsPerPixel == 16 ? 8 : 12) * 2, 0x5A);
  return b;
}

// The codes become the pixel data unchanged. RLE4 pairs 4 bits with compression 2, and RLE8 pairs
// 8 bits with compression 1; the picture defaults to 4 x 3.
BmpBuilder rle(bool rle4, Bytes codes, int width = 4, int height = 3) {
  BmpBuilder b;
  b.bitCount = rle4 ? 4 : 8;
  b.compression = rle4 ? 2 : 1;
  b.width = width;
  b.height = height;
  b.table = kTable4;
  b.pixels = std::move(codes);
  return b;
}

std::vector<Seed> seeds() {
  std::vector<Seed> s;
  // Stores the builder's encoded bytes at the moment of the call, so later changes to a copied
  // builder do not affect seeds already added.
  auto add = [&](std::string name, const BmpBuilder& b) {
    s.push_back({std::move(name), b.bytes()});
  };

  // Good files, one of each kind.
  BmpBuilder rgb24;
  // This 2 x 2 file is the base that many of the seeds below copy and change.
  rgb24.width = 2;
  rgb24.height = 2;
  rgb24.pixels = bmptest::rows24({{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}});
  add("rgb24", rgb24);
  BmpBuilder topDown = rgb24;
  // A negative height marks a top-down file.
  topDown.height = -2;
  add("rgb24-topdown", topDown);
  BmpBuilder rgb32 = rgb24;
  rgb32.bitCount = 32;
  // Sixteen bytes: 2 x 2 pixels at 4 bytes each.
  rgb32.pixels.assign(16, 0x80);
  add("rgb32", rgb32);
  BmpBuilder rgb16 = rgb24;
  rgb16.bitCount = 16;
  rgb16.pixels = {0x1F, 0x7C, 0xE0, 0x03, 0, 0, 0xFF, 0x7F, 0xFF, 0x7F, 0, 0};
  add("rgb16", rgb16);
  // Nine pixels at 1 bit fill more than one byte per row; the 4-bit seed's odd width ends each row
  // on half a byte.
  add("pal1", indexed(1, {{0, 1, 1, 0, 1, 0, 0, 1, 1}, {1, 0, 0, 1, 0, 1, 1, 0, 0}}));
  add("pal4", indexed(4, {{0, 1, 2, 3, 2}, {3, 2, 1, 0, 1}}));
  add("pal8", indexed(8, {{0, 1, 2}, {3, 2, 1}, {0, 0, 3}}));
  BmpBuilder core = indexed(8, {{0, 1, 2}, {3, 2, 1}});
  // A 12-byte header is the core form, and the table is filled out to 256 entries with one filler
  // colour.
  core.headerSize = 12;
  core.table.resize(256, 0x123456);
  add("pal8-core", core);
  BmpBuilder core24 = rgb24;
  core24.headerSize = 12;
  add("rgb24-core", core24);
  // Five header sizes, each given a 16-bit 5-6-5 seed and a 32-bit seed: ten files.
  for (std::uint32_t header : {40u, 52u, 56u, 108u, 124u}) {
    add("bf16-565-h" + std::to_string(header), masked(16, header, {0xF800, 0x07E0, 0x001F}));
    add("bf32-h" + std::to_string(header), masked(32, header, {0xFF0000, 0xFF00, 0xFF, 0}));
  }
  // The alpha mask comes first, and compression 6 is the alpha bit-fields coding.
  BmpBuilder alpha = masked(32, 40, {0xFF000000u, 0xFF0000, 0xFF00, 0xFF});
  alpha.compression = 6;
  add("alphabf32", alpha);
  // Ten-bit channel masks, wider than a byte; the next seed has no red mask at all.
  add("bf32-wide", masked(32, 40, {0x3FF00000, 0x000FFC00, 0x000003FF}));
  add("bf32-nored", masked(32, 40, {0, 0xFF00, 0xFF}));

  // Run-length codes: encoded runs, absolute runs with padding, end of line,
  // delta, end of bitmap.
  add("rle8", rle(false, {2, 1, 2, 2, 0, 0, 0, 3, 1, 2, 3, 0, 1, 0, 0, 0, 2, 1, 1, 4, 3, 0, 1}));
  // Moves by (1, 1) with a delta, writes a run of two pixels of index 3, then ends the bitmap.
  add("rle8-delta-eof", rle(false, {0, 2, 1, 1, 2, 3, 0, 1}));
  // Three runs of four, each row closed by an end of line, with no end-of-bitmap code.
  add("rle8-no-eof", rle(false, {4, 1, 0, 0, 4, 2, 0, 0, 4, 3}));
  add("rle4", rle(true, {4, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 0, 0, 2, 0, 1, 4, 0x33, 0, 1}));
  add("rle4-odd", rle(true, {3, 0x12, 0, 0, 0, 5, 0x12, 0x30, 0x10, 0, 1}, 5, 2));
  // Rows coded with their padding, as ImageMagick and GraphicsMagick write
  // them: runs past the row's end, padding split over runs, the next row's
  // data without an end of line, data above the top row.
  add("rle8-padded-rows", rle(false, {4, 1, 0, 0, 3, 2, 1, 0, 0, 0, 4, 3, 3, 1, 0, 1}, 3, 3));
  add("rle8-past-end-no-eol",
      rle(false, {6, 1, 2, 0, 0, 5, 1, 2, 3, 1, 2, 0, 9, 3, 5, 2, 4, 1, 0, 1}, 5, 3));
  add("rle4-padded-rows",
      rle(true, {7, 0x12, 0, 0, 0, 7, 0x12, 0x31, 0x23, 0x10, 9, 0x33, 3, 0x21, 0, 0, 4, 0x11}, 5,
          3));
  // sizeImage covers only the first four code bytes (a run of two and an end of bitmap); the 9s
  // lie past it.
  BmpBuilder rleSized = rle(false, {2, 1, 0, 1, 9, 9, 9});
  rleSized.sizeImage = 4;
  add("rle8-sizeimage", rleSized);

  // Files that go wrong.
  BmpBuilder badMagic = rgb24;
  badMagic.magic = "MB";
  add("bad-magic", badMagic);
  BmpBuilder planes = rgb24;
  planes.planes = 2;
  add("bad-planes", planes);
  BmpBuilder header = rgb24;
  // 64 is not among the header sizes of the good seeds.
  header.headerSize = 64;
  add("bad-header-size", header);
  BmpBuilder depth = rgb24;
  depth.bitCount = 7;
  add("bad-depth", depth);
  BmpBuilder jpeg = rgb24;
  jpeg.compression = 4;
  add("bad-compression", jpeg);
  // Declares 8192 x 8192 while its data is a single end-of-bitmap code.
  BmpBuilder huge = rle(false, {0, 1});
  huge.width = 8192;
  huge.height = 8192;
  add("rle8-huge", huge);
  BmpBuilder tooBig = rgb24;
  // A top-down picture whose width times height overflows 32 bits.
  tooBig.width = 0x7FFFFFFF;
  tooBig.height = -0x7FFFFFFF;
  add("too-big", tooBig);
  BmpBuilder offBits0 = indexed(8, {{0, 1, 2}});
  // Offset 0 points the pixel data back into the file header; the next seed points it far past the
  // end.
  offBits0.offBits = 0;
  add("offbits-0", offBits0);
  BmpBuilder offBitsFar = rgb24;
  offBitsFar.offBits = 0xFFFFFFF0u;
  add("offbits-far", offBitsFar);
  BmpBuilder gap = indexed(4, {{0, 1}});
  gap.gap = {0xEE, 0xEE, 0xEE, 0xEE};
  add("gap", gap);
  BmpBuilder fewColours = indexed(8, {{0, 1, 2, 3, 4, 255}});
  // Only two table colours are declared while the row uses indices up to 255.
  fewColours.clrUsed = 2;
  add("index-past-table", fewColours);
  BmpBuilder manyColours = indexed(8, {{0, 1}});
  manyColours.clrUsed = 0x40000000u;
  add("clrused-huge", manyColours);
  // A run of 9 in a 4-wide row, then a delta of (200, 200) and an absolute run of 8 with only two
  // bytes after it.
  add("rle8-runs-past-row", rle(false, {9, 1, 0, 1}));
  add("rle8-delta-past", rle(false, {0, 2, 200, 200, 0, 1}));
  add("rle8-cut-absolute", rle(false, {0, 8, 1, 2}));
  // A valid file with its last three bytes cut off.
  Bytes cut = rgb24.bytes();
  cut.resize(cut.size() - 3);
  s.push_back({"rgb24-cut", cut});
  // Twelve bytes: the file stops partway through its header.
  s.push_back({"short", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0}});
  s.push_back({"empty", {}});

  // The pictures compiled into the game.
  auto builtin = [&](std::string name, std::span<const std::uint8_t> bytes) {
    s.push_back({std::move(name), Bytes(bytes.begin(), bytes.end())});
  };
  builtin("builtin-street", builtin::streetBitmap());
  builtin("builtin-leg1", builtin::legBitmap1());
  builtin("builtin-leg2", builtin::legBitmap2());
  builtin("builtin-figure", builtin::figureBitmap());
  builtin("builtin-icon", builtin::iconBitmap());
  return s;
}

}  // namespace

// Creates the folder if needed and writes each seed, truncating any existing file. It returns 1 at
// the first file it cannot write and 2 on a usage error.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  for (const Seed& seed : seeds()) {
    std::ofstream out(dir / (seed.name + ".bmp"), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(seed.bytes.data()),
              static_cast<std::streamsize>(seed.bytes.size()));
    if (!out) {
      std::cerr << "fuzz_seeds: cannot write " << (dir / seed.name).string() << "\n";
      return 1;
    }
  }
  return 0;
}
