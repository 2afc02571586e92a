// The bitmap reader: pixels of every kind of file the game accepts, the key
// colour, the game's error texts in their order, and hostile files.
#include "scene/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "scene/Error.h"

namespace {

using bmptest::BmpBuilder;
using bmptest::rows24;
using bmptest::rowsIndexed;
using scene::Colour;
using scene::rgb;

constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kGreen = rgb(0, 255, 0);
constexpr Colour kBlue = rgb(0, 0, 255);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kMagenta = rgb(255, 0, 255);
constexpr Colour kGrey = rgb(128, 128, 128);

constexpr char kStreamReadError[] = "Stream read error";
constexpr char kNotValid[] = "Bitmap image is not valid";

scene::Bitmap decode(const std::vector<std::uint8_t>& bytes) {
  return scene::decodeBitmap(bytes);
}
scene::Bitmap decode(const BmpBuilder& b) {
  return decode(b.bytes());
}

// The message of the scene::Error the bytes give, or "" when they load.
std::string errorOf(const std::vector<std::uint8_t>& bytes) {
  try {
    scene::decodeBitmap(bytes);
    return "";
  } catch (const scene::Error& e) {
    return e.what();
  }
}

// All pixels, top row first.
std::vector<Colour> pixelsOf(const scene::Bitmap& b) {
  return b.picture.pixels;
}

// A good 2 x 2 picture, 24 bits, rows bottom-up: red green / blue white (top).
BmpBuilder good24() {
  BmpBuilder b;
  b.width = 2;
  b.height = 2;
  b.pixels = rows24({{kRed, kGreen}, {kBlue, kWhite}});
  return b;
}

// A good 3 x 2 picture, 8 bits, with a four-colour table.
BmpBuilder good8() {
  BmpBuilder b;
  b.width = 3;
  b.height = 2;
  b.bitCount = 8;
  b.table = {kBlack, kRed, kGreen, kBlue};
  b.pixels = rowsIndexed(8, {{1, 2, 3}, {3, 2, 1}});
  return b;
}

// An RLE8 picture, 4 x 2, with a four-colour table.
BmpBuilder rle8(std::vector<std::uint8_t> codes) {
  BmpBuilder b;
  b.width = 4;
  b.height = 2;
  b.bitCount = 8;
  b.compression = scene::kBiRle8;
  b.table = {kBlack, kRed, kGreen, kBlue};
  b.pixels = std::move(codes);
  return b;
}

// An RLE4 picture, 5 x 2, with a four-colour table.
BmpBuilder rle4(std::vector<std::uint8_t> codes) {
  BmpBuilder b = rle8(std::move(codes));
  b.width = 5;
  b.bitCount = 4;
  b.compression = scene::kBiRle4;
  return b;
}

std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

BmpBuilder with(BmpBuilder b, const std::function<void(BmpBuilder&)>& change) {
  change(b);
  return b;
}

// --- Pixels -----------------------------------------------------------------

TEST(BitmapPixels, TwentyFourBitRowsBottomUp) {
  const scene::Bitmap b = decode(good24());
  EXPECT_EQ(b.picture.width, 2);
  EXPECT_EQ(b.picture.height, 2);
  EXPECT_EQ(b.bitsPerPixel, 24);
  EXPECT_EQ(b.compression, scene::kBiRgb);
  EXPECT_EQ(pixelsOf(b), (std::vector<Colour>{kBlue, kWhite, kRed, kGreen}));
}

TEST(BitmapPixels, NegativeHeightStoresTheTopRowFirst) {
  BmpBuilder f = good24();
  f.height = -2;
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{kRed, kGreen, kBlue, kWhite}));
}

TEST(BitmapPixels, TwentyFourBitsWithoutRowPaddingEndingTheFile) {
  // Four pixels make a 12-byte row: nothing follows the last pixel.
  BmpBuilder f;
  f.width = 4;
  f.pixels = rows24({{kRed, kGreen, kBlue, rgb(1, 2, 3)}});
  ASSERT_EQ(f.pixels.size(), 12u);
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{kRed, kGreen, kBlue, rgb(1, 2, 3)}));
}

TEST(BitmapPixels, ThirtyTwoBitIgnoresTheFourthByte) {
  BmpBuilder f;
  f.width = 2;
  f.bitCount = 32;
  f.pixels = {0x10, 0x20, 0x30, 0xFF, 0x01, 0x02, 0x03, 0x00};
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{rgb(0x30, 0x20, 0x10), rgb(3, 2, 1)}));
}

TEST(BitmapPixels, RowsArePaddedToFourBytes) {
  // 3 pixels of 24 bits: 9 bytes and 3 of padding per row.
  BmpBuilder f;
  f.width = 3;
  f.height = 2;
  f.pixels = rows24({{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}});
  ASSERT_EQ(f.pixels.size(), 24u);
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{kWhite, kBlack, kGrey, kRed, kGreen, kBlue}));
}

struct IndexedCase {
  const char* name;
  int bitsPerPixel;
  std::vector<std::vector<int>> storedRows;  // bottom row first
};

void PrintTo(const IndexedCase& c, std::ostream* os) {
  *os << c.name;
}

class BitmapIndexed : public testing::TestWithParam<IndexedCase> {};

TEST_P(BitmapIndexed, MapsEveryIndexThroughTheTable) {
  const IndexedCase& c = GetParam();
  BmpBuilder f;
  f.bitCount = static_cast<std::uint16_t>(c.bitsPerPixel);
  f.width = static_cast<std::int32_t>(c.storedRows[0].size());
  f.height = static_cast<std::int32_t>(c.storedRows.size());
  f.table = {kBlack, kRed, kGreen, kBlue, kWhite, kGrey, kMagenta};
  f.table.resize(std::size_t{1} << std::min(c.bitsPerPixel, 4), kGrey);
  f.pixels = rowsIndexed(c.bitsPerPixel, c.storedRows);
  const scene::Bitmap b = decode(f);
  ASSERT_EQ(b.bitsPerPixel, c.bitsPerPixel);
  for (std::size_t row = 0; row < c.storedRows.size(); ++row) {
    for (std::size_t x = 0; x < c.storedRows[row].size(); ++x) {
      const int shownRow = f.height - 1 - static_cast<int>(row);
      EXPECT_EQ(b.picture.at(static_cast<int>(x), shownRow), f.table[c.storedRows[row][x]])
          << "stored row " << row << ", column " << x;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Depths, BitmapIndexed,
    testing::Values(IndexedCase{"OneBitOddWidth",
                                1,
                                {{1, 0, 1, 1, 0, 0, 1, 0, 1, 1}, {0, 1, 0, 0, 1, 1, 0, 1, 0, 0}}},
                    IndexedCase{"FourBitOddWidth", 4, {{1, 2, 3, 4, 5}, {6, 5, 4, 3, 2}}},
                    IndexedCase{"EightBit", 8, {{0, 1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1, 0}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(BitmapPixels, SixteenBitsDefaultToFiveFiveFive) {
  BmpBuilder f;
  f.width = 4;
  f.bitCount = 16;
  // white, pure blue, mid red (16 of 31), a 5-5-5 pixel whose top bit is set
  f.pixels = {0xFF, 0x7F, 0x1F, 0x00, 0x00, 0x40, 0xE0, 0x83};
  EXPECT_EQ(pixelsOf(decode(f)),
            (std::vector<Colour>{kWhite, kBlue, rgb(132, 0, 0), rgb(0, 255, 0)}));
}

TEST(BitmapPixels, SixteenBitFieldsFiveSixFive) {
  BmpBuilder f;
  f.width = 3;
  f.bitCount = 16;
  f.compression = scene::kBiBitfields;
  f.masks = {0xF800, 0x07E0, 0x001F};
  f.pixels = {0x00, 0xF8, 0xE0, 0x07, 0x20, 0x00, 0x00, 0x00};  // red, green, green 1 of 63
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{kRed, kGreen, rgb(0, 4, 0)}));
}

TEST(BitmapPixels, ThirtyTwoBitFieldsInAnyOrderAndWidth) {
  BmpBuilder f;
  f.width = 2;
  f.bitCount = 32;
  f.compression = scene::kBiBitfields;
  // red in the top byte, green in bits 4..11, blue as 10 bits at 14..23
  f.masks = {0xFF000000, 0x00000FF0, 0x00FFC000};
  f.pixels = {0xF0, 0x0F, 0x00, 0xAB, 0x00, 0xC0, 0xFF, 0x00};
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{rgb(0xAB, 0xFF, 0), rgb(0, 0, 0xFF)}));
}

// The same 8-bit picture through every header the reader knows.
class BitmapHeaderSizes : public testing::TestWithParam<std::uint32_t> {};

TEST_P(BitmapHeaderSizes, ReadTheSamePicture) {
  BmpBuilder f = good8();
  f.headerSize = GetParam();
  if (f.headerSize == 12) {
    f.table.resize(256, kWhite);  // the core header's table is always full
  }
  EXPECT_EQ(pixelsOf(decode(f)), pixelsOf(decode(good8())));
}

INSTANTIATE_TEST_SUITE_P(AllSizes, BitmapHeaderSizes, testing::Values(12, 40, 52, 56, 108, 124));

TEST(BitmapPixels, LargeHeadersCarryTheirOwnMasks) {
  for (std::uint32_t headerSize : {52u, 56u, 108u, 124u}) {
    BmpBuilder f;
    f.headerSize = headerSize;
    f.width = 2;
    f.bitCount = 16;
    f.compression = scene::kBiBitfields;
    f.masks = {0xF800, 0x07E0, 0x001F, 0};
    f.pixels = {0x1F, 0x00, 0x00, 0xF8};
    EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{kBlue, kRed})) << headerSize;
  }
}

TEST(BitmapPixels, LargeHeaderMasksAreIgnoredWithoutBitfields) {
  BmpBuilder f;
  f.headerSize = 124;
  f.width = 1;
  f.bitCount = 16;
  f.masks = {0xF800, 0x07E0, 0x001F, 0};  // not used: 16 bits without bit fields are 5-5-5
  f.pixels = {0x00, 0x7C, 0, 0};
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{kRed}));
}

TEST(BitmapPixels, PixelsStartWhereTheFileHeaderSays) {
  BmpBuilder f = good24();
  f.gap = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(pixelsOf(decode(f)), pixelsOf(decode(good24())));
}

TEST(BitmapPixels, AnOffsetIntoTheHeadersMeansRightAfterTheTable) {
  for (std::uint32_t offBits : {0u, 14u, 60u}) {
    BmpBuilder f = good8();
    f.offBits = offBits;
    EXPECT_EQ(pixelsOf(decode(f)), pixelsOf(decode(good8()))) << offBits;
  }
}

TEST(BitmapPixels, DeeperPicturesSkipTheirColourTable) {
  BmpBuilder f = good24();
  f.table = {kMagenta, kMagenta, kMagenta};
  EXPECT_EQ(pixelsOf(decode(f)), pixelsOf(decode(good24())));
}

TEST(BitmapPixels, ZeroByteFileIsAnEmptyPicture) {
  const scene::Bitmap b = decode(std::vector<std::uint8_t>{});
  EXPECT_TRUE(b.picture.empty());
  EXPECT_TRUE(b.picture.pixels.empty());
  EXPECT_EQ(b.bitsPerPixel, 0);
}

// --- Run-length encoding ----------------------------------------------------

TEST(BitmapRle8, RunsEndOfLineAndEndOfBitmap) {
  const scene::Bitmap b = decode(rle8({
      0x02, 0x01, 0x02, 0x02, 0x00, 0x00,  // bottom: red red green green, end of line
      0x04, 0x03, 0x00, 0x01,              // top: four blue, end of bitmap
  }));
  EXPECT_EQ(b.compression, scene::kBiRle8);
  EXPECT_EQ(pixelsOf(b),
            (std::vector<Colour>{kBlue, kBlue, kBlue, kBlue, kRed, kRed, kGreen, kGreen}));
}

TEST(BitmapRle8, AbsoluteRunsArePaddedToWholeWords) {
  const scene::Bitmap b = decode(rle8({
      0x00,
      0x03,
      0x01,
      0x02,
      0x03,
      0x00,  // absolute: red green blue, one pad byte
      0x01,
      0x01,
      0x00,
      0x00,  // red, end of line
      0x00,
      0x04,
      0x03,
      0x03,
      0x02,
      0x02,  // absolute, even: no pad
      0x00,
      0x01,
  }));
  EXPECT_EQ(pixelsOf(b),
            (std::vector<Colour>{kBlue, kBlue, kGreen, kGreen, kRed, kGreen, kBlue, kRed}));
}

TEST(BitmapRle8, SkippedPixelsTakeTheFirstTableColour) {
  const scene::Bitmap b = decode(rle8({
      0x00, 0x02, 0x01, 0x01,  // delta: one right, one up
      0x01, 0x03,              // blue at (1, top)
      0x00, 0x01,              // end of bitmap: the rest stays colour 0
  }));
  EXPECT_EQ(pixelsOf(b),
            (std::vector<Colour>{kBlack, kBlue, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}));
}

TEST(BitmapRle8, EndOfBitmapMayBeLeftOutOnceEveryRowIsDone) {
  EXPECT_EQ(errorOf(rle8({0x04, 0x01, 0x00, 0x00, 0x04, 0x02, 0x00, 0x00}).bytes()), "");
  EXPECT_EQ(errorOf(rle8({0x04, 0x01, 0x00, 0x00, 0x04, 0x02}).bytes()), "");
}

TEST(BitmapRle8, AnEarlyEndOfBitmapMayLeaveMostOfThePictureBlank) {
  BmpBuilder f = rle8({0x00, 0x01});
  f.width = static_cast<std::int32_t>(scene::kMaxRlePixelsPerByte);
  f.height = 2;
  const scene::Bitmap b = decode(f);
  EXPECT_EQ(b.picture.pixels, std::vector<Colour>(b.picture.pixels.size(), kBlack));
}

TEST(BitmapRle8, SizeImageBoundsTheData) {
  // Everything after biSizeImage is not pixel data, so the picture ends short.
  BmpBuilder f = rle8({0x04, 0x01, 0x00, 0x00, 0x04, 0x02, 0x00, 0x01});
  f.sizeImage = 4;
  EXPECT_EQ(errorOf(f.bytes()), kStreamReadError);
}

TEST(BitmapRle4, RunsAlternateTheirTwoColours) {
  const scene::Bitmap b = decode(rle4({
      0x05,
      0x12,
      0x00,
      0x00,  // bottom: red green red green red
      0x03,
      0x30,
      0x02,
      0x23,  // top: blue black blue, then green blue
      0x00,
      0x01,
  }));
  EXPECT_EQ(b.compression, scene::kBiRle4);
  EXPECT_EQ(b.bitsPerPixel, 4);
  EXPECT_EQ(pixelsOf(b), (std::vector<Colour>{kBlue, kBlack, kBlue, kGreen, kBlue,  //
                                              kRed, kGreen, kRed, kGreen, kRed}));
}

TEST(BitmapRle4, AbsoluteRunsArePaddedToWholeWords) {
  const scene::Bitmap b = decode(rle4({
      0x00,
      0x05,
      0x12,
      0x30,
      0x10,
      0x00,  // five nibbles in three bytes, one pad byte
      0x00,
      0x00,  // end of line
      0x00,
      0x03,
      0x33,
      0x20,  // three nibbles in two bytes: no pad
      0x02,
      0x11,  // red red
      0x00,
      0x01,
  }));
  EXPECT_EQ(pixelsOf(b), (std::vector<Colour>{kBlue, kBlue, kGreen, kRed, kRed,  //
                                              kRed, kGreen, kBlue, kBlack, kRed}));
}

// --- The key colour ---------------------------------------------------------

TEST(BitmapKeyColour, IsTheBottomLeftPixelAsShown) {
  EXPECT_EQ(decode(good24()).picture.keyColour, kRed);  // first pixel stored
  BmpBuilder topDown = good24();
  topDown.height = -2;
  EXPECT_EQ(decode(topDown).picture.keyColour, kBlue);  // first pixel of the last row stored
  EXPECT_EQ(decode(good8()).picture.keyColour, kRed);
  EXPECT_EQ(decode(rle8({0x01, 0x03, 0x03, 0x02, 0x00, 0x01})).picture.keyColour, kBlue);
}

TEST(BitmapKeyColour, ChangesWithTheBottomLeftPixel) {
  BmpBuilder f = good24();
  f.pixels = rows24({{kMagenta, kGreen}, {kBlue, kWhite}});
  EXPECT_EQ(decode(f).picture.keyColour, kMagenta);
}

TEST(BitmapKeyColour, IsWhiteForEveryOneBitPicture) {
  for (const std::vector<Colour>& table :
       {std::vector<Colour>{kBlack, kWhite}, {kRed, kBlue}, {kMagenta, kMagenta}}) {
    BmpBuilder f;
    f.bitCount = 1;
    f.width = 2;
    f.table = table;
    f.pixels = rowsIndexed(1, {{0, 1}});
    EXPECT_EQ(decode(f).picture.keyColour, kWhite);
  }
}

// --- Errors -----------------------------------------------------------------

struct ErrorCase {
  const char* name;
  std::function<std::vector<std::uint8_t>()> file;
  const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class BitmapErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(BitmapErrors, GiveTheGamesText) {
  EXPECT_EQ(errorOf(GetParam().file()), GetParam().message);
}

const ErrorCase kErrorCases[] = {
    // What the game itself checks, in its order.
    {"OneByte", [] { return std::vector<std::uint8_t>{'B'}; }, kStreamReadError},
    {"ThirteenBytesWithoutBM", [] { return std::vector<std::uint8_t>(13, 'x'); }, kStreamReadError},
    {"ThirteenBytesOfAGoodFile", [] { return cut(good24().bytes(), 13); }, kStreamReadError},
    {"NoBM", [] { return with(good24(), [](BmpBuilder& b) { b.magic = "MB"; }).bytes(); },
     kNotValid},
    {"FourteenBytesWithoutBM", [] { return std::vector<std::uint8_t>(14, 'x'); }, kNotValid},
    {"NoPlanes", [] { return with(good24(), [](BmpBuilder& b) { b.planes = 0; }).bytes(); },
     kNotValid},
    {"TwoPlanes", [] { return with(good24(), [](BmpBuilder& b) { b.planes = 2; }).bytes(); },
     kNotValid},
    {"TwoPlanesBeforeShortTable",
     [] { return cut(with(good8(), [](BmpBuilder& b) { b.planes = 2; }).bytes(), 60); }, kNotValid},
    {"TableShortOfTwoToTheBits",
     [] { return with(good8(), [](BmpBuilder& b) { b.clrUsed = 0; }).bytes(); }, kStreamReadError},
    {"TableShortOfColoursUsed",
     [] { return with(good8(), [](BmpBuilder& b) { b.clrUsed = 300; }).bytes(); },
     kStreamReadError},
    {"TableOfFourBillionColours",
     [] { return with(good8(), [](BmpBuilder& b) { b.clrUsed = 0xFFFFFFFF; }).bytes(); },
     kStreamReadError},
    {"CoreTableShortOfTwoToTheBits",
     [] { return with(good8(), [](BmpBuilder& b) { b.headerSize = 12; }).bytes(); },
     kStreamReadError},
    {"TableCutShortByTheFileEnd", [] { return cut(good8().bytes(), 54 + 4 * 3 + 2); },
     kStreamReadError},

    // Cut short elsewhere: read as a stream that ends early.
    {"NoInfoHeader", [] { return cut(good24().bytes(), 14); }, kStreamReadError},
    {"InfoHeaderCutShort", [] { return cut(good24().bytes(), 40); }, kStreamReadError},
    {"LargeHeaderCutShort",
     [] { return cut(with(good24(), [](BmpBuilder& b) { b.headerSize = 124; }).bytes(), 100); },
     kStreamReadError},
    {"MasksCutShort",
     [] {
       BmpBuilder b = good24();
       b.bitCount = 16;
       b.compression = scene::kBiBitfields;
       b.masks = {0xF800, 0x07E0, 0x001F};
       return cut(b.bytes(), 60);
     },
     kStreamReadError},
    {"PixelsShortOfOneByte", [] { return cut(good24().bytes(), good24().bytes().size() - 1); },
     kStreamReadError},
    {"OffsetPastTheEnd",
     [] { return with(good24(), [](BmpBuilder& b) { b.offBits = 100000; }).bytes(); },
     kStreamReadError},
    {"HugeButUnderTheCapWithoutPixels",
     [] {
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.width = 4000;
                     b.height = 4000;
                   })
           .bytes();
     },
     kStreamReadError},

    // Content that makes no sense.
    {"HeaderSizeZero",
     [] { return with(good24(), [](BmpBuilder& b) { b.headerSize = 0; }).bytes(); }, kNotValid},
    {"HeaderSize64",
     [] { return with(good24(), [](BmpBuilder& b) { b.headerSize = 64; }).bytes(); }, kNotValid},
    {"TwoBitsPerPixel", [] { return with(good8(), [](BmpBuilder& b) { b.bitCount = 2; }).bytes(); },
     kNotValid},
    {"ZeroBitsPerPixel",
     [] { return with(good24(), [](BmpBuilder& b) { b.bitCount = 0; }).bytes(); }, kNotValid},
    {"SixtyFourBitsPerPixel",
     [] { return with(good24(), [](BmpBuilder& b) { b.bitCount = 64; }).bytes(); }, kNotValid},
    {"Jpeg", [] { return with(good24(), [](BmpBuilder& b) { b.compression = 4; }).bytes(); },
     kNotValid},
    {"Png", [] { return with(good24(), [](BmpBuilder& b) { b.compression = 5; }).bytes(); },
     kNotValid},
    {"UnknownCompression",
     [] { return with(good24(), [](BmpBuilder& b) { b.compression = 0x7FFFFFFF; }).bytes(); },
     kNotValid},
    {"Rle8OnFourBits",
     [] {
       return with(good8(),
                   [](BmpBuilder& b) {
                     b.compression = 1;
                     b.bitCount = 4;
                   })
           .bytes();
     },
     kNotValid},
    {"Rle4OnEightBits",
     [] { return with(good8(), [](BmpBuilder& b) { b.compression = 2; }).bytes(); }, kNotValid},
    {"BitfieldsOnTwentyFourBits",
     [] {
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.compression = 3;
                     b.masks = {0xFF0000, 0xFF00, 0xFF};
                   })
           .bytes();
     },
     kNotValid},
    {"MaskWithAHole",
     [] {
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.bitCount = 32;
                     b.compression = 3;
                     b.masks = {0xF0F00000, 0xFF00, 0xFF};
                   })
           .bytes();
     },
     kNotValid},
    {"SixteenBitMaskPastSixteenBits",
     [] {
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.bitCount = 16;
                     b.compression = 3;
                     b.masks = {0x1F0000, 0x07E0, 0x001F};
                   })
           .bytes();
     },
     kNotValid},
    {"AllMasksZero",
     [] {
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.bitCount = 32;
                     b.compression = 3;
                     b.masks = {0, 0, 0};
                   })
           .bytes();
     },
     kNotValid},
    {"WidthZero", [] { return with(good24(), [](BmpBuilder& b) { b.width = 0; }).bytes(); },
     kNotValid},
    {"WidthNegative", [] { return with(good24(), [](BmpBuilder& b) { b.width = -2; }).bytes(); },
     kNotValid},
    {"HeightZero", [] { return with(good24(), [](BmpBuilder& b) { b.height = 0; }).bytes(); },
     kNotValid},
    {"HeightIntMin",
     [] { return with(good24(), [](BmpBuilder& b) { b.height = INT_MIN; }).bytes(); }, kNotValid},
    {"CoreHeaderWidthZero",
     [] {
       return with(good8(),
                   [](BmpBuilder& b) {
                     b.headerSize = 12;
                     b.table.resize(256);
                     b.width = 0;
                   })
           .bytes();
     },
     kNotValid},
    {"WidthTimesHeightOverflows",
     [] {
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.width = INT_MAX;
                     b.height = INT_MAX;
                   })
           .bytes();
     },
     kNotValid},
    {"NegativeHeightTimesWidthOverflows",
     [] {
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.width = 65536;
                     b.height = -65536;
                   })
           .bytes();
     },
     kNotValid},
    {"OneRowPastTheCap",
     [] {
       return with(good8(),
                   [](BmpBuilder& b) {
                     b.width = 4096;
                     b.height = static_cast<std::int32_t>(scene::kMaxPicturePixels / 4096 + 1);
                   })
           .bytes();
     },
     kNotValid},
    {"IndexPastTheTable",
     [] {
       return with(good8(),
                   [](BmpBuilder& b) {
                     b.pixels = rowsIndexed(8, {{1, 2, 4}, {0, 0, 0}});
                   })
           .bytes();
     },
     kNotValid},
    {"OneBitIndexPastAOneColourTable",
     [] {
       BmpBuilder b;
       b.bitCount = 1;
       b.width = 2;
       b.table = {kBlack};
       b.pixels = rowsIndexed(1, {{0, 1}});
       return b.bytes();
     },
     kNotValid},
    {"FourBitIndexPastTheTable",
     [] {
       return with(good8(),
                   [](BmpBuilder& b) {
                     b.bitCount = 4;
                     b.pixels = rowsIndexed(4, {{1, 2, 3}, {3, 2, 15}});
                   })
           .bytes();
     },
     kNotValid},

    // Run-length codes that leave the row or the picture.
    {"Rle8RunPastTheRow",
     [] {
       return rle8({0x05, 0x01, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle8RunOf255",
     [] {
       return rle8({0xFF, 0x01, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle8RunsAddingUpPastTheRow",
     [] {
       return rle8({0x03, 0x01, 0x02, 0x01, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle8AbsolutePastTheRow",
     [] {
       return rle8({0x00, 0x05, 1, 1, 1, 1, 1, 0, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle8RunAboveTheTopRow",
     [] {
       return rle8({0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle8DeltaPastTheRow",
     [] {
       return rle8({0x00, 0x02, 0x05, 0x00, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle8DeltaPastTheTop",
     [] {
       return rle8({0x00, 0x02, 0x00, 0x03, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle8DeltaOf255",
     [] {
       return rle8({0x00, 0x02, 0xFF, 0xFF, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle8IndexPastTheTable",
     [] {
       return rle8({0x02, 0x04, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle8AbsoluteIndexPastTheTable",
     [] {
       return rle8({0x00, 0x03, 0x01, 0x09, 0x01, 0x00, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle4RunPastTheRow",
     [] {
       return rle4({0x06, 0x12, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle4IndexPastTheTable",
     [] {
       return rle4({0x02, 0x1F, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"Rle4AbsolutePastTheRow",
     [] {
       return rle4({0x00, 0x06, 0x11, 0x11, 0x11, 0x00, 0x00, 0x01}).bytes();
     },
     kNotValid},
    {"RleTopDown",
     [] {
       return with(rle8({0x04, 0x01, 0x00, 0x00, 0x04, 0x02, 0x00, 0x01}),
                   [](BmpBuilder& b) { b.height = -2; })
           .bytes();
     },
     kNotValid},

    {"Rle8MorePixelsThanItsDataCouldHold",
     [] {
       return with(rle8({0x00, 0x01}),
                   [](BmpBuilder& b) {
                     b.width = static_cast<std::int32_t>(scene::kMaxRlePixelsPerByte);
                     b.height = 3;  // three rows from two bytes
                   })
           .bytes();
     },
     kNotValid},
    {"Rle8HugePictureFromAFewBytes",
     [] {
       return with(rle8({0xFF, 0x01, 0x00, 0x01}),
                   [](BmpBuilder& b) {
                     b.width = 4096;
                     b.height = 4096;
                   })
           .bytes();
     },
     kNotValid},

    // Run-length data cut short.
    {"Rle8NoData", [] { return rle8({}).bytes(); }, kStreamReadError},
    {"Rle8EndsMidPicture",
     [] {
       return rle8({0x04, 0x01, 0x00, 0x00}).bytes();
     },
     kStreamReadError},
    {"Rle8EndsInsideACode",
     [] {
       return rle8({0x04, 0x01, 0x00, 0x00, 0x04}).bytes();
     },
     kStreamReadError},
    {"Rle8AbsoluteCutShort",
     [] {
       return rle8({0x00, 0x04, 0x01, 0x02}).bytes();
     },
     kStreamReadError},
    {"Rle8DeltaCutShort",
     [] {
       return rle8({0x00, 0x02, 0x01}).bytes();
     },
     kStreamReadError},
    {"Rle4AbsoluteCutShort",
     [] {
       return rle4({0x00, 0x05, 0x11, 0x11}).bytes();
     },
     kStreamReadError},
};

INSTANTIATE_TEST_SUITE_P(Table, BitmapErrors, testing::ValuesIn(kErrorCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- Survival: whatever the bytes, a picture or the game's error -------------

void expectPictureOrGameError(const std::vector<std::uint8_t>& bytes, const std::string& what) {
  try {
    const scene::Bitmap b = scene::decodeBitmap(bytes);
    if (!b.picture.empty()) {
      EXPECT_EQ(b.picture.pixels.size(), static_cast<std::size_t>(b.picture.width) *
                                             static_cast<std::size_t>(b.picture.height))
          << what;
    }
  } catch (const scene::Error& e) {
    const std::string message = e.what();
    EXPECT_TRUE(message == kStreamReadError || message == kNotValid) << what << ": " << message;
  }
}

std::vector<std::vector<std::uint8_t>> survivalSeeds() {
  BmpBuilder bitfields = good24();
  bitfields.bitCount = 16;
  bitfields.compression = scene::kBiBitfields;
  bitfields.masks = {0xF800, 0x07E0, 0x001F};
  bitfields.pixels.assign(8, 0x5A);
  return {good24().bytes(), good8().bytes(), bitfields.bytes(),
          rle8({0x02, 0x01, 0x00, 0x02, 0x01, 0x01, 0x00, 0x03, 1, 2, 3, 0, 0x00, 0x00, 0x00, 0x01})
              .bytes(),
          rle4({0x05, 0x12, 0x00, 0x00, 0x00, 0x03, 0x12, 0x30, 0x00, 0x01}).bytes()};
}

TEST(BitmapSurvival, EveryCutOfAGoodFile) {
  for (const auto& seed : survivalSeeds()) {
    for (std::size_t size = 0; size < seed.size(); ++size) {
      const std::string what = "cut at " + std::to_string(size);
      expectPictureOrGameError(cut(seed, size), what);
    }
  }
}

TEST(BitmapSurvival, RandomlyDamagedFiles) {
  std::mt19937 random(20240101);  // fixed: the same files every run
  const auto seeds = survivalSeeds();
  for (int round = 0; round < 20000; ++round) {
    std::vector<std::uint8_t> bytes = seeds[round % seeds.size()];
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < changes; ++k) {
      // Header fields are where the trouble is: hit them more often.
      const std::size_t at = (random() % 2 == 0)
                                 ? random() % std::min<std::size_t>(bytes.size(), 60)
                                 : random() % bytes.size();
      bytes[at] = static_cast<std::uint8_t>(random());
    }
    expectPictureOrGameError(bytes, "round " + std::to_string(round));
  }
}

}  // namespace
