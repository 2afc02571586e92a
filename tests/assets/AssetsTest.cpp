// The game's pictures and sounds as the build makes them: exact names, sizes,
// bit depths and key colours; wave files that play without clipping; the
// built-in pictures; our RLE8 encoder against the game's reader; and the
// desktop's icons (their PNG files are checked by ImageMagick in the package test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "BmpFile.h"
#include "Pictures.h"
#include "PngFile.h"
#include "bitmap/Bitmap.h"
#include "game/BuiltinPictures.h"
#include "game/Unit1.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path kAssets = ROOFJUMP_ASSETS_DIR;

Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (std::uint32_t{b[at + 1]} << 8);
}
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return u16(b, at) | (u16(b, at + 2) << 16);
}

// A picture as the game's own reader decodes it.
struct Decoded {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  std::uint32_t compression = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, top row first
  std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t bottomLeft() const { return at(0, height - 1); }
};

Decoded decodeBmp(std::span<const std::uint8_t> b) {
  scene::Bitmap bitmap = scene::decodeBitmap(b);
  return {bitmap.picture.width, bitmap.picture.height, bitmap.bitsPerPixel, bitmap.compression,
          std::move(bitmap.picture.pixels)};
}

constexpr std::uint32_t kMagenta = 0xFF00FF;

// --- The RLE8 encoder ---------------------------------------------------------

struct RleCase {
  const char* name;
  int width;
  std::vector<std::vector<std::uint8_t>> rows;  // top row first
};

void PrintTo(const RleCase& c, std::ostream* os) {
  *os << c.name;
}

class Rle8RoundTrip : public testing::TestWithParam<RleCase> {};

TEST_P(Rle8RoundTrip, DecodesToTheSamePixels) {
  const RleCase& tc = GetParam();
  assetgen::IndexedImage img;
  img.width = tc.width;
  img.height = static_cast<int>(tc.rows.size());
  for (int k = 0; k < 256; ++k) {
    const auto v = static_cast<std::uint8_t>(k);
    img.palette.push_back(
        {v, static_cast<std::uint8_t>(255 - k), static_cast<std::uint8_t>(k / 2)});
  }
  for (const auto& r : tc.rows) {
    ASSERT_EQ(static_cast<int>(r.size()), tc.width);
    img.indices.insert(img.indices.end(), r.begin(), r.end());
  }
  const Bytes file = assetgen::bmpRle8(img);
  const Decoded d = decodeBmp(file);
  ASSERT_EQ(d.width, img.width);
  ASSERT_EQ(d.height, img.height);
  EXPECT_EQ(d.bitCount, 8);
  EXPECT_EQ(d.compression, 1u);
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      const assetgen::Rgb8 p = img.palette[tc.rows[y][x]];
      EXPECT_EQ(d.at(x, y), (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b)
          << "at " << x << "," << y;
    }
  }
}

std::vector<std::uint8_t> ramp(int n, int start = 0) {
  std::vector<std::uint8_t> v;
  for (int k = 0; k < n; ++k) {
    v.push_back(static_cast<std::uint8_t>((start + k) % 256));
  }
  return v;
}

std::vector<std::uint8_t> concat(std::vector<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> v;
  for (const auto& p : parts) {
    v.insert(v.end(), p.begin(), p.end());
  }
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Encoder, Rle8RoundTrip,
    testing::Values(
        RleCase{"OnePixel", 1, {{7}}}, RleCase{"OneColumn", 1, {{1}, {2}, {2}, {3}}},
        RleCase{"SolidRow", 9, {std::vector<std::uint8_t>(9, 5)}},
        RleCase{"RunLongerThan255", 600, {std::vector<std::uint8_t>(600, 200)}},
        RleCase{"TwoDifferent", 2, {{1, 2}}}, RleCase{"ThreeDifferentOddPadding", 3, {{1, 2, 3}}},
        RleCase{"FourDifferent", 4, {{9, 8, 7, 6}}},
        RleCase{"LiteralLongerThan255", 300, {ramp(300)}},
        RleCase{"LiteralThenRun", 8, {{1, 2, 3, 4, 5, 5, 5, 5}}},
        RleCase{"RunThenLiteralOfOne", 6, {{4, 4, 4, 4, 4, 9}}},
        RleCase{"AlternatingPairs", 8, {{1, 1, 2, 2, 1, 1, 2, 2}}},
        RleCase{"MixedRows",
                7,
                {{0, 0, 0, 0, 0, 0, 0}, {1, 2, 1, 2, 1, 2, 1}, concat({{3, 3}, ramp(5, 10)})}},
        RleCase{"IndexZeroEverywhere", 5, {{0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}}},
        // As many pixels a byte as the encoder writes: under the reader's cap.
        RleCase{"WholeWindowOfOneColour", 640,
                std::vector<std::vector<std::uint8_t>>(480, std::vector<std::uint8_t>(640, 9))}),
    [](const testing::TestParamInfo<RleCase>& p) { return std::string(p.param.name); });

// --- The generated files ------------------------------------------------------

TEST(AssetFiles, TheFolderHoldsExactlyTheGamesFiles) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets)) {
    names.insert(entry.path().filename().string());
  }
  const std::set<std::string> expected = {"ROOF.bmp", "WALL1.bmp", "WALL2.bmp", "STREET.bmp",
                                          "LEG1.bmp", "LEG2.bmp",  "BORIM.bmp", "SPACE.bmp",
                                          "JUMP.bmp", "WIND.WAV",  "JUMP.WAV",  "DEATH.WAV"};
  EXPECT_EQ(names, expected);
}

struct PictureCase {
  const char* file;
  int width;
  int height;
  bool keyed;  // drawn over the scene with its bottom-left colour see-through
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.file;
}

class AssetPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(AssetPicture, HasItsSizeDepthAndKeyColour) {
  const PictureCase& tc = GetParam();
  const Bytes file = readFile(kAssets / tc.file);
  const Decoded d = decodeBmp(file);
  ASSERT_EQ(d.width, tc.width);
  ASSERT_EQ(d.height, tc.height);
  EXPECT_EQ(d.bitCount, 24);
  EXPECT_EQ(d.compression, 0u);
  if (!tc.keyed) {
    return;
  }
  EXPECT_EQ(d.bottomLeft(), kMagenta);
  // Hard edges: nothing drawn may come close to the key colour, or it would
  // show as a pink fringe round the sprite.
  std::size_t drawn = 0;
  for (std::uint32_t c : d.rgb) {
    if (c == kMagenta) {
      continue;
    }
    ++drawn;
    const int r = static_cast<int>(c >> 16);
    const int g = static_cast<int>((c >> 8) & 0xFF);
    const int b = static_cast<int>(c & 0xFF);
    EXPECT_FALSE(r > 160 && b > 160 && g < 110) << std::hex << "near-magenta pixel " << c;
  }
  // And there is a picture on it.
  EXPECT_GT(drawn, d.rgb.size() / 5);
}

INSTANTIATE_TEST_SUITE_P(Files, AssetPicture,
                         testing::Values(PictureCase{"ROOF.bmp", 640, 480, false},
                                         PictureCase{"WALL1.bmp", 640, 480, false},
                                         PictureCase{"WALL2.bmp", 640, 480, false},
                                         PictureCase{"STREET.bmp", 640, 480, false},
                                         PictureCase{"LEG1.bmp", 63, 65, true},
                                         PictureCase{"LEG2.bmp", 63, 65, true},
                                         PictureCase{"BORIM.bmp", 153, 169, true},
                                         PictureCase{"SPACE.bmp", 145, 129, true},
                                         PictureCase{"JUMP.bmp", 145, 129, true}),
                         [](const testing::TestParamInfo<PictureCase>& p) {
                           std::string n = p.param.file;
                           return n.substr(0, n.find('.'));
                         });

TEST(AssetFiles, EachIsTheSizeTheGameSaysItsOwnIs) {
  // bmpcheck's size note compares a player's picture with these.
  for (const GamePicture& own : gamePictures()) {
    const Decoded d = decodeBmp(readFile(kAssets / own.fileName));
    EXPECT_EQ(d.width, own.widthPx) << own.fileName;
    EXPECT_EQ(d.height, own.heightPx) << own.fileName;
  }
}

TEST(AssetFiles, LegsStandOnTheirBottomRow) {
  // The feet meet the roof at the legs' bottom row: some boot there.
  for (const char* file : {"LEG1.bmp", "LEG2.bmp"}) {
    const Decoded d = decodeBmp(readFile(kAssets / file));
    ASSERT_EQ(d.height, 65);
    int sole = 0;
    for (int x = 0; x < d.width; ++x) {
      sole += d.at(x, d.height - 1) != kMagenta;
    }
    EXPECT_GT(sole, 10) << file;
  }
}

TEST(AssetFiles, WallFramesDiffer) {
  EXPECT_NE(readFile(kAssets / "WALL1.bmp"), readFile(kAssets / "WALL2.bmp"));
}

// --- The fall's two wall frames do not flash --------------------------------
//
// The game swaps WALL1 and WALL2 on every tick of the fall, many times a
// second, so every pixel whose brightness changes a lot between them flashes
// at that rate. A pixel flashes when its relative luminance changes by 0.1 or
// more with the darker state below 0.8, or when one state is a saturated red
// and its redness changes by more than 20; flashing pixels must cover well
// under a quarter of any 341 x 256 part of the screen (about ten degrees of
// the view at a usual distance) when the game is shown at x1 and at x2.

double linearLight(std::uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Light {
  double luminance;
  double redness;  // (R - G - B) x 320, at least 0
  bool saturatedRed;
};

Light lightOf(std::uint32_t rgb) {
  const double r = linearLight(rgb >> 16);
  const double g = linearLight((rgb >> 8) & 0xFF);
  const double b = linearLight(rgb & 0xFF);
  return {0.2126 * r + 0.7152 * g + 0.0722 * b, std::max(0.0, (r - g - b) * 320),
          r + g + b > 0 && r / (r + g + b) >= 0.8};
}

struct Flash {
  bool general;  // by luminance
  bool red;      // by redness
};

Flash flashOf(std::uint32_t from, std::uint32_t to) {
  const Light a = lightOf(from);
  const Light b = lightOf(to);
  return {std::abs(a.luminance - b.luminance) >= 0.1 && std::min(a.luminance, b.luminance) < 0.8,
          (a.saturatedRed || b.saturatedRed) && std::abs(a.redness - b.redness) > 20};
}

struct FlashArea {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> general;  // 1 where a pixel flashes, top row first
  std::vector<std::uint8_t> red;      // 1 where it flashes red
};

// The pixels of the game's area (the pictures' top left `width` x `height`)
// that flash when `a` and `b` swap.
FlashArea flashArea(const Decoded& a, const Decoded& b, int width, int height) {
  FlashArea area{width, height, {}, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Flash f = flashOf(a.at(x, y), b.at(x, y));
      area.general.push_back(f.general);
      area.red.push_back(f.red);
    }
  }
  return area;
}

// The largest share of a `fieldW` x `fieldH` field of the screen that
// flashes, over every place of the field, with each game pixel shown as a
// `scale` x `scale` square (a field larger than the screen is the screen).
double worstFieldShare(const std::vector<std::uint8_t>& mask, int width, int height, int scale,
                       int fieldW, int fieldH) {
  const int w = width * scale;
  const int h = height * scale;
  fieldW = std::min(fieldW, w);
  fieldH = std::min(fieldH, h);
  // Sums over the screen's rectangles from its top left corner.
  std::vector<long> sum(static_cast<std::size_t>(w + 1) * (h + 1), 0);
  const auto at = [&](int x, int y) -> long& {
    return sum[static_cast<std::size_t>(y) * (w + 1) + x];
  };
  for (int y = 0; y < h; ++y) {
    long row = 0;
    for (int x = 0; x < w; ++x) {
      row += mask[static_cast<std::size_t>(y / scale) * width + x / scale];
      at(x + 1, y + 1) = at(x + 1, y) + row;
    }
  }
  long worst = 0;
  for (int y = 0; y + fieldH <= h; ++y) {
    for (int x = 0; x + fieldW <= w; ++x) {
      worst = std::max(
          worst, at(x + fieldW, y + fieldH) - at(x, y + fieldH) - at(x + fieldW, y) + at(x, y));
    }
  }
  return static_cast<double>(worst) / (static_cast<double>(fieldW) * fieldH);
}

struct FlashPairCase {
  const char* name;
  std::uint32_t from;
  std::uint32_t to;
  bool general;
  bool red;
};

void PrintTo(const FlashPairCase& c, std::ostream* os) {
  *os << c.name;
}

class FlashRule : public testing::TestWithParam<FlashPairCase> {};

TEST_P(FlashRule, JudgesOnePixelEitherWayRound) {
  const FlashPairCase& tc = GetParam();
  for (const auto& [from, to] : {std::pair{tc.from, tc.to}, std::pair{tc.to, tc.from}}) {
    const Flash f = flashOf(from, to);
    EXPECT_EQ(f.general, tc.general) << std::hex << from << " to " << to;
    EXPECT_EQ(f.red, tc.red) << std::hex << from << " to " << to;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, FlashRule,
    testing::Values(
        // The wall's own colours: lit glass and sill snow against the brick.
        FlashPairCase{"GlassOnBrick", 0xFFD98A, 0x4E3242, true, false},
        FlashPairCase{"SnowOnBrick", 0xE6ECFA, 0x4E3242, true, false},
        FlashPairCase{"Same", 0xFFD98A, 0xFFD98A, false, false},
        // Grey 89 is L 0.0999 and grey 90 is L 0.1022.
        FlashPairCase{"JustUnderATenth", 0x000000, 0x595959, false, false},
        FlashPairCase{"JustATenth", 0x000000, 0x5A5A5A, true, false},
        // Between two bright states (the darker at L 0.80 or more) nothing
        // flashes: grey 232 is L 0.807, grey 230 L 0.791.
        FlashPairCase{"BothBright", 0xE8E8E8, 0xFFFFFF, false, false},
        FlashPairCase{"DarkerJustUnderBright", 0xE6E6E6, 0xFFFFFF, true, false},
        // A saturated red flashes by its redness, however dim.
        FlashPairCase{"DimRedOnBlack", 0x600000, 0x000000, false, true},
        FlashPairCase{"FaintRedOnBlack", 0x200000, 0x000000, false, false},
        FlashPairCase{"BrightRedOnWhite", 0xFF0000, 0xFFFFFF, true, true},
        // Red is 79 % of this brown's light: not a saturated red.
        FlashPairCase{"BrownIsNotRed", 0x6C3800, 0x000000, false, false}),
    [](const testing::TestParamInfo<FlashPairCase>& p) { return std::string(p.param.name); });

TEST(FlashField, TakesTheWorstPlaceOfTheFieldAtEachScale) {
  // A 10 x 8 area whose top left 4 x 4 flashes.
  std::vector<std::uint8_t> mask(10 * 8, 0);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      mask[static_cast<std::size_t>(y) * 10 + x] = 1;
    }
  }
  EXPECT_DOUBLE_EQ(worstFieldShare(mask, 10, 8, 1, 4, 4), 1.0);
  EXPECT_DOUBLE_EQ(worstFieldShare(mask, 10, 8, 1, 8, 8), 16.0 / 64);
  EXPECT_DOUBLE_EQ(worstFieldShare(mask, 10, 8, 1, 100, 100), 16.0 / 80);
  // Shown at x2 the block is 8 x 8 screen pixels.
  EXPECT_DOUBLE_EQ(worstFieldShare(mask, 10, 8, 2, 8, 8), 1.0);
  EXPECT_DOUBLE_EQ(worstFieldShare(mask, 10, 8, 2, 16, 16), 64.0 / 256);
  // A lone pixel is a quarter of any 2 x 2 field at x1, all of one at x2.
  std::vector<std::uint8_t> lone(3 * 3, 0);
  lone[4] = 1;
  EXPECT_DOUBLE_EQ(worstFieldShare(lone, 3, 3, 1, 2, 2), 0.25);
  EXPECT_DOUBLE_EQ(worstFieldShare(lone, 3, 3, 2, 2, 2), 1.0);
}

TEST(AssetFiles, SwappingTheWallFramesDoesNotFlash) {
  const Decoded one = decodeBmp(readFile(kAssets / "WALL1.bmp"));
  const Decoded two = decodeBmp(readFile(kAssets / "WALL2.bmp"));
  ASSERT_EQ(one.width, 640);
  ASSERT_EQ(two.width, 640);
  // The game area is the window's 639 x 475 client area.
  const FlashArea area = flashArea(one, two, 639, 475);
  // The swap still shows, so the fall still speeds up visibly: the facade,
  // the snow and the far firework move.
  EXPECT_GT(std::count(area.general.begin(), area.general.end(), 1), 5000);
  for (int scale : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "shown at x" << scale);
    EXPECT_LT(worstFieldShare(area.general, area.width, area.height, scale, 341, 256), 0.25);
    EXPECT_LT(worstFieldShare(area.red, area.width, area.height, scale, 341, 256), 0.25);
  }
}

struct SoundCase {
  const char* file;
  double minSeconds;
  double maxSeconds;
  bool silentEnds;  // cut off and restarted: must start and end at silence
};

void PrintTo(const SoundCase& c, std::ostream* os) {
  *os << c.file;
}

class AssetSound : public testing::TestWithParam<SoundCase> {};

TEST_P(AssetSound, IsAValidUnclippedWave) {
  const SoundCase& tc = GetParam();
  const Bytes b = readFile(kAssets / tc.file);
  ASSERT_GE(b.size(), 44u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(u32(b, 4), b.size() - 8);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32(b, 16), 16u);
  EXPECT_EQ(u16(b, 20), 1u) << "PCM";
  const std::uint32_t channels = u16(b, 22);
  const std::uint32_t rate = u32(b, 24);
  const std::uint32_t bits = u16(b, 34);
  EXPECT_EQ(channels, 1u);
  EXPECT_EQ(bits, 16u);
  EXPECT_EQ(u32(b, 28), rate * channels * bits / 8) << "byte rate";
  EXPECT_EQ(u16(b, 32), channels * bits / 8) << "block align";
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  const std::uint32_t dataBytes = u32(b, 40);
  ASSERT_EQ(dataBytes + 44, b.size());

  std::vector<int> samples;
  for (std::size_t at = 44; at + 1 < b.size(); at += 2) {
    samples.push_back(static_cast<std::int16_t>(u16(b, at)));
  }
  const double seconds = static_cast<double>(samples.size()) / rate;
  EXPECT_GE(seconds, tc.minSeconds);
  EXPECT_LE(seconds, tc.maxSeconds);
  int peak = 0;
  double sumSquares = 0;
  for (int s : samples) {
    peak = std::max(peak, std::abs(s));
    sumSquares += double(s) * s;
  }
  EXPECT_LT(peak, 32767 * 0.9) << "headroom below full scale";
  const double rms = std::sqrt(sumSquares / static_cast<double>(samples.size())) / 32768.0;
  // Similar loudness: none a whisper, none a shout.
  EXPECT_GT(rms, 0.08);
  EXPECT_LT(rms, 0.25);
  if (tc.silentEnds) {
    EXPECT_LT(std::abs(samples.front()), 100);
    EXPECT_LT(std::abs(samples.back()), 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, AssetSound,
                         testing::Values(SoundCase{"WIND.WAV", 1.9, 2.1, true},
                                         SoundCase{"JUMP.WAV", 0.3, 0.5, false},
                                         SoundCase{"DEATH.WAV", 0.6, 1.0, true}),
                         [](const testing::TestParamInfo<SoundCase>& p) {
                           std::string n = p.param.file;
                           return n.substr(0, n.find('.'));
                         });

// --- The built-in pictures ----------------------------------------------------

struct BuiltinCase {
  const char* name;
  std::span<const std::uint8_t> (*bitmap)();
  int width;
  int height;
  int bitCount;
  bool magentaKey;
};

void PrintTo(const BuiltinCase& c, std::ostream* os) {
  *os << c.name;
}

class BuiltinPicture : public testing::TestWithParam<BuiltinCase> {};

TEST_P(BuiltinPicture, DecodesWithItsSize) {
  const BuiltinCase& tc = GetParam();
  const Decoded d = decodeBmp(tc.bitmap());
  ASSERT_EQ(d.width, tc.width);
  ASSERT_EQ(d.height, tc.height);
  EXPECT_EQ(d.bitCount, tc.bitCount);
  EXPECT_EQ(d.compression, tc.bitCount == 8 ? 1u : 0u);
  if (tc.magentaKey) {
    EXPECT_EQ(d.bottomLeft(), kMagenta);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Builtin, BuiltinPicture,
    testing::Values(BuiltinCase{"Street", builtin::streetBitmap, 640, 480, 8, false},
                    BuiltinCase{"Leg1", builtin::legBitmap1, 55, 61, 8, true},
                    BuiltinCase{"Leg2", builtin::legBitmap2, 58, 60, 8, true},
                    BuiltinCase{"Figure", builtin::figureBitmap, 151, 170, 8, true},
                    BuiltinCase{"Icon", builtin::iconBitmap, 32, 32, 4, false}),
    [](const testing::TestParamInfo<BuiltinCase>& p) { return std::string(p.param.name); });

TEST(BuiltinIcon, IsARedStarOnItsKeyColour) {
  const Decoded d = decodeBmp(builtin::iconBitmap());
  ASSERT_EQ(d.width, 32);
  const std::uint32_t key = d.bottomLeft();
  // The corners are background, the middle is red.
  EXPECT_EQ(d.at(0, 0), key);
  EXPECT_EQ(d.at(31, 0), key);
  EXPECT_EQ(d.at(31, 31), key);
  const std::uint32_t centre = d.at(16, 17);
  EXPECT_NE(centre, key);
  EXPECT_GT(centre >> 16, 0xB0u);
  EXPECT_LT((centre >> 8) & 0xFF, 0x80u);
}

// The check values every CRC-32 implementation is held to.
TEST(PngFile, Crc32MatchesTheStandardCheckValues) {
  const std::string digits = "123456789";
  EXPECT_EQ(assetgen::crc32({reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()}),
            0xCBF43926u);
  const std::uint8_t iend[] = {'I', 'E', 'N', 'D'};
  EXPECT_EQ(assetgen::crc32(iend), 0xAE426082u);
  EXPECT_EQ(assetgen::crc32({}), 0u);
}

// A picture larger than one stored block (65535 bytes) must still be whole:
// the file ends with the IEND every PNG ends with, after the pixels' length.
TEST(PngFile, LargePicturesSpanSeveralStoredBlocks) {
  const assetgen::RgbaImage img{200, 100, Bytes(200 * 100 * 4, 0x7F)};
  const Bytes png = assetgen::pngRgba(img);
  const std::size_t rows = 100 * (1 + 200 * 4);
  const std::size_t blocks = (rows + 65534) / 65535;
  // signature, IHDR, IDAT (zlib header, block headers, rows, Adler-32), IEND
  EXPECT_EQ(png.size(), 8 + 25 + 12 + 2 + 5 * blocks + rows + 4 + 12);
  const Bytes iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  EXPECT_TRUE(std::equal(iend.begin(), iend.end(), png.end() - 12));
}

TEST(PngFile, RefusesPixelsThatDoNotMatchTheSize) {
  EXPECT_THROW(assetgen::pngRgba({2, 2, Bytes(12, 0)}), std::invalid_argument);
  EXPECT_THROW(assetgen::pngRgba({0, 0, {}}), std::invalid_argument);
}

class StarIcon : public testing::TestWithParam<int> {};

// At every size the menus use: a red star standing on a clear background,
// with smooth edges (some pixels partly covered), not a square of colour.
TEST_P(StarIcon, IsASmoothRedStarOnTransparency) {
  const int size = GetParam();
  const assetgen::RgbaImage icon = assetgen::starIconRgba(size);
  ASSERT_EQ(icon.width, size);
  ASSERT_EQ(icon.height, size);
  ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size) * size * 4);
  auto pixel = [&](int x, int y) {
    return &icon.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
  };
  for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
    EXPECT_EQ(pixel(x, y)[3], 0) << "corner " << x << "," << y;
  }
  const std::uint8_t* centre = pixel(size / 2, size * 17 / 32);
  EXPECT_EQ(centre[3], 255);
  EXPECT_GT(centre[0], 0xB0);
  EXPECT_LT(centre[1], 0x80);
  int partly = 0;
  int opaque = 0;
  for (std::size_t i = 3; i < icon.rgba.size(); i += 4) {
    partly += icon.rgba[i] > 0 && icon.rgba[i] < 255;
    opaque += icon.rgba[i] == 255;
  }
  EXPECT_GT(partly, size / 2);
  // A five-pointed star covers about a third of its square.
  EXPECT_GT(opaque, size * size / 5);
  EXPECT_LT(opaque, size * size / 2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StarIcon, testing::Values(16, 32, 48, 64, 128, 256));

// The web app's maskable icon: opaque to its edges in the background's
// colour, the red star wholly inside the circle of 80 % of its width that a
// launcher may cut it to.
TEST(StarIcon, MaskableIsTheStarInsideTheSafeCircleOnTheBackground) {
  constexpr int kSize = 192;
  const assetgen::Rgb background = assetgen::hex(0x20242c);
  const assetgen::RgbaImage icon = assetgen::starIconMaskable(kSize, background);
  ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(kSize) * kSize * 4);
  int red = 0;
  int outside = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const std::uint8_t* p = &icon.rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
      ASSERT_EQ(p[3], 255) << x << "," << y;
      const bool isBackground = p[0] == 0x20 && p[1] == 0x24 && p[2] == 0x2c;
      const double dx = x + 0.5 - kSize / 2.0;
      const double dy = y + 0.5 - kSize / 2.0;
      if (!isBackground && dx * dx + dy * dy > (0.4 * kSize) * (0.4 * kSize)) {
        ++outside;
      }
      red += p[0] > 0xB0 && p[1] < 0x80;
    }
  }
  EXPECT_EQ(outside, 0) << "pixels of the star outside the safe circle";
  EXPECT_GT(red, kSize * kSize / 10);
}

}  // namespace
