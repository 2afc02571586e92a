// The bitmap reader: pixels of every kind of file the game accepts, the key
// colour, the game's error texts in their order with the reason behind each,
// and hostile files.
#include "bitmap/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BmpBuilder.h"
#include "bitmap/Error.h"

namespace {

using bmptest::BmpBuilder;
using bmptest::rows24;
using bmptest::rowsIndexed;
using scene::Colour;
using scene::rgb;

// Primary colours and a few others, each distinct, so a wrong table entry, a swapped channel or a
// flipped row shows up as a different colour.
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kGreen = rgb(0, 255, 0);
constexpr Colour kBlue = rgb(0, 0, 255);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kMagenta = rgb(255, 0, 255);
constexpr Colour kGrey = rgb(128, 128, 128);

// These are the two messages every failure must carry. The survival tests accept no other text, so
// any new check in the reader has to reuse one of them.
constexpr char kStreamReadError[] = "Stream read error";
constexpr char kNotValid[] = "Bitmap image is not valid";

// Both overloads let a test pass either raw bytes or a builder, which it serialises first.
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

// The reason the scene::Error the bytes give carries, or "" when they load.
std::string reasonOf(const std::vector<std::uint8_t>& bytes) {
  try {
    scene::decodeBitmap(bytes);
    return "";
  } catch (const scene::Error& e) {
    return std::string(e.reason());
  }
}

// All pixels, top row first.
std::vector<Colour> pixelsOf(const scene::Bitmap& b) {
  // This is a copy, so comparing two decodes with EXPECT_EQ compares their whole pixel sequences.
  return b.picture.pixels;
}

// A good 2 x 2 picture, 24 bits, rows bottom-up: red green / blue white (top).
BmpBuilder good24() {
  // Each 24-bit row is 6 bytes padded to 8, so the pixel data is 16 bytes and the file is 70
  // bytes. Several error cases below count from that size.
  BmpBuilder b;
  b.width = 2;
  b.height = 2;
  b.pixels = rows24({{kRed, kGreen}, {kBlue, kWhite}});
  return b;
}

// A good 3 x 2 picture, 8 bits, with a four-colour table.
BmpBuilder good8() {
  // Each 3-byte row is padded to 4, so the pixel data is 8 bytes after a 16-byte table: 54 + 16 =
  // 70 is where the pixels start, and the file is 78 bytes.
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
  // Pixel data starts at byte 54 + 16 = 70, which is the "byte 70" the run-length error reasons
  // point at. The caller's codes are copied in unpadded.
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
  // It reuses the RLE8 setup, table included, and changes only the width, the depth and the
  // compression, so both encoders share the same colours.
  BmpBuilder b = rle8(std::move(codes));
  b.width = 5;
  b.bitCount = 4;
  b.compression = scene::kBiRle4;
  return b;
}

// This is used to shorten a file. By std::vector::resize, a larger size would append zero bytes
// instead.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// The builder is taken by value, so the lambda changes a copy and the original helper's picture
// stays untouched.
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
  // The first stored row (red green) is the bottom one, so in the top-row-first order it comes
  // last.
  EXPECT_EQ(pixelsOf(b), (std::vector<Colour>{kBlue, kWhite, kRed, kGreen}));
}

TEST(BitmapPixels, NegativeHeightStoresTheTopRowFirst) {
  BmpBuilder f = good24();
  // A negative height means the rows are stored top-down. The same bytes then give red green on
  // top.
  f.height = -2;
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{kRed, kGreen, kBlue, kWhite}));
}

TEST(BitmapPixels, TwentyFourBitsWithoutRowPaddingEndingTheFile) {
  // Four pixels make a 12-byte row: nothing follows the last pixel.
  BmpBuilder f;
  f.width = 4;
  // The row is 4 x 3 = 12 bytes, already a multiple of 4. This checks that the reader does not
  // demand padding bytes after the last pixel.
  f.pixels = rows24({{kRed, kGreen, kBlue, rgb(1, 2, 3)}});
  ASSERT_EQ(f.pixels.size(), 12u);
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{kRed, kGreen, kBlue, rgb(1, 2, 3)}));
}

TEST(BitmapPixels, ThirtyTwoBitIgnoresTheFourthByte) {
  BmpBuilder f;
  f.width = 2;
  f.bitCount = 32;
  // The bytes are blue, green, red, then the unused byte. The first pixel gives rgb(0x30, 0x20,
  // 0x10) whether that byte is 0xFF or 0x00.
  f.pixels = {0x10, 0x20, 0x30, 0xFF, 0x01, 0x02, 0x03, 0x00};
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{rgb(0x30, 0x20, 0x10), rgb(3, 2, 1)}));
}

TEST(BitmapPixels, RowsArePaddedToFourBytes) {
  // 3 pixels of 24 bits: 9 bytes and 3 of padding per row.
  BmpBuilder f;
  f.width = 3;
  f.height = 2;
  // Each row is 9 bytes of colour and 3 of padding. Reading the padding as colour would shift the
  // second row by a pixel.
  f.pixels = rows24({{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}});
  ASSERT_EQ(f.pixels.size(), 24u);
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{kWhite, kBlack, kGrey, kRed, kGreen, kBlue}));
}

// This is one indexed depth: the stored rows as table indices. The test derives the width and
// height from them.
struct IndexedCase {
  const char* name;
  int bitsPerPixel;
  std::vector<std::vector<int>> storedRows;  // bottom row first
};

// gtest prints the parameter with this, so a failure names its case instead of dumping bytes.
void PrintTo(const IndexedCase& c, std::ostream* os) {
  *os << c.name;
}

class BitmapIndexed : public testing::TestWithParam<IndexedCase> {};

TEST_P(BitmapIndexed, MapsEveryIndexThroughTheTable) {
  const IndexedCase& c = GetParam();
  BmpBuilder f;
  // The builder fields are fixed-width, hence the casts from the int-sized case values.
  f.bitCount = static_cast<std::uint16_t>(c.bitsPerPixel);
  f.width = static_cast<std::int32_t>(c.storedRows[0].size());
  f.height = static_cast<std::int32_t>(c.storedRows.size());
  f.table = {kBlack, kRed, kGreen, kBlue, kWhite, kGrey, kMagenta};
  // The table gets 2^min(bits, 4) entries. At 1 bit it is cut to black and red. At 4 and 8 bits it
  // is padded with grey to 16, which covers the 8-bit case's indices 0 to 6.
  f.table.resize(std::size_t{1} << std::min(c.bitsPerPixel, 4), kGrey);
  // rowsIndexed packs the indices at the given depth and pads each row. The odd widths, 10 at 1
  // bit and 5 at 4 bits, leave a part-used last byte.
  f.pixels = rowsIndexed(c.bitsPerPixel, c.storedRows);
  const scene::Bitmap b = decode(f);
  ASSERT_EQ(b.bitsPerPixel, c.bitsPerPixel);
  for (std::size_t row = 0; row < c.storedRows.size(); ++row) {
    for (std::size_t x = 0; x < c.storedRows[row].size(); ++x) {
      // Stored row 0 is the bottom one, so it shows at y = height - 1. With height 2, stored rows
      // 0 and 1 land at y = 1 and y = 0.
      const int shownRow = f.height - 1 - static_cast<int>(row);
      EXPECT_EQ(b.picture.at(static_cast<int>(x), shownRow), f.table[c.storedRows[row][x]])
          << "stored row " << row << ", column " << x;
    }
  }
}

// The third argument names each instance after its case, so the names must stay unique and made
// only of letters and digits.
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
  // In 5-5-5, 0x4000 has a red field of 16, which widens to (16 << 3) | (16 >> 2) = 132. In 0x83E0
  // the green field is 0x1F, giving 255, and the top bit is ignored.
  EXPECT_EQ(pixelsOf(decode(f)),
            (std::vector<Colour>{kWhite, kBlue, rgb(132, 0, 0), rgb(0, 255, 0)}));
}

TEST(BitmapPixels, SixteenBitFieldsFiveSixFive) {
  BmpBuilder f;
  f.width = 3;
  f.bitCount = 16;
  f.compression = scene::kBiBitfields;
  f.masks = {0xF800, 0x07E0, 0x001F};
  // There are three pixels of 2 bytes, and 6 bytes pad to 8. A 6-bit green of 1 widens to (1 << 2)
  // | (1 >> 4) = 4.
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
  // Read little-endian, the first pixel is 0xAB000FF0: red 0xAB, green 0xFF, and blue 0 from the
  // 0x00FFC000 field. The second is 0x00FFC000, whose full 10-bit blue field widens to 0xFF.
  f.pixels = {0xF0, 0x0F, 0x00, 0xAB, 0x00, 0xC0, 0xFF, 0x00};
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{rgb(0xAB, 0xFF, 0), rgb(0, 0, 0xFF)}));
}

// The same 8-bit picture through every header the reader knows.
class BitmapHeaderSizes : public testing::TestWithParam<std::uint32_t> {};

TEST_P(BitmapHeaderSizes, ReadTheSamePicture) {
  BmpBuilder f = good8();
  // Header sizes 12, 40, 52, 56, 108 and 124 are the six the errors table lists as accepted.
  f.headerSize = GetParam();
  if (f.headerSize == 12) {
    f.table.resize(256, kWhite);  // the core header's table is always full
  }
  EXPECT_EQ(pixelsOf(decode(f)), pixelsOf(decode(good8())));
}

INSTANTIATE_TEST_SUITE_P(AllSizes, BitmapHeaderSizes, testing::Values(12, 40, 52, 56, 108, 124));

TEST(BitmapPixels, LargeHeadersCarryTheirOwnMasks) {
  // These are the four header sizes the test treats as having room for the masks inside the
  // header. A 40-byte header takes them after it instead; see MasksCutShort.
  for (std::uint32_t headerSize : {52u, 56u, 108u, 124u}) {
    BmpBuilder f;
    f.headerSize = headerSize;
    f.width = 2;
    f.bitCount = 16;
    f.compression = scene::kBiBitfields;
    f.masks = {0xF800, 0x07E0, 0x001F, 0};
    // With 5-6-5 masks, 0x001F is pure blue and 0xF800 pure red.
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
  // Under 5-5-5, 0x7C00 is pure red. Under the unused 5-6-5 masks it would give a partial red and
  // a green of 32 of 63, so a wrong path shows.
  f.pixels = {0x00, 0x7C, 0, 0};
  EXPECT_EQ(pixelsOf(decode(f)), (std::vector<Colour>{kRed}));
}

TEST(BitmapPixels, PixelsStartWhereTheFileHeaderSays) {
  BmpBuilder f = good24();
  // The gap bytes sit between the headers and the pixels, and offBits moves past them. Reading
  // them as pixels would show as 0xEE colours.
  f.gap = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(pixelsOf(decode(f)), pixelsOf(decode(good24())));
}

TEST(BitmapPixels, AnOffsetIntoTheHeadersMeansRightAfterTheTable) {
  // For good8 the table ends at byte 70. Offsets 0, 14 and 60 all point into the headers or the
  // table, and each is expected to read from byte 70.
  for (std::uint32_t offBits : {0u, 14u, 60u}) {
    BmpBuilder f = good8();
    f.offBits = offBits;
    EXPECT_EQ(pixelsOf(decode(f)), pixelsOf(decode(good8()))) << offBits;
  }
}

TEST(BitmapPixels, DeeperPicturesSkipTheirColourTable) {
  BmpBuilder f = good24();
  // A 24-bit picture uses no table. The magenta entries must be stepped over and never shown.
  f.table = {kMagenta, kMagenta, kMagenta};
  EXPECT_EQ(pixelsOf(decode(f)), pixelsOf(decode(good24())));
}

TEST(BitmapPixels, ZeroByteFileIsAnEmptyPicture) {
  // Zero bytes is the one length that loads without error. OneByte in the errors table shows that
  // any length from 1 to 13 fails.
  const scene::Bitmap b = decode(std::vector<std::uint8_t>{});
  EXPECT_TRUE(b.picture.empty());
  EXPECT_TRUE(b.picture.pixels.empty());
  EXPECT_EQ(b.bitsPerPixel, 0);
}

// --- Run-length encoding ----------------------------------------------------

TEST(BitmapRle8, RunsEndOfLineAndEndOfBitmap) {
  // Each code pair is a count and an index. 0x00 0x00 ends the line, and 0x00 0x01 ends the
  // bitmap.
  const scene::Bitmap b = decode(rle8({
      0x02, 0x01, 0x02, 0x02, 0x00, 0x00,  // bottom: red red green green, end of line
      0x04, 0x03, 0x00, 0x01,              // top: four blue, end of bitmap
  }));
  EXPECT_EQ(b.compression, scene::kBiRle8);
  EXPECT_EQ(pixelsOf(b),
            (std::vector<Colour>{kBlue, kBlue, kBlue, kBlue, kRed, kRed, kGreen, kGreen}));
}

TEST(BitmapRle8, AbsoluteRunsArePaddedToWholeWords) {
  // 0x00 followed by n >= 3 starts an absolute run of n indices. An odd n is followed by a pad
  // byte so the next code starts on an even offset.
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
  // The first ends with an end of line after the top row, the second with no code at all. Both
  // load because the last row is complete.
  EXPECT_EQ(errorOf(rle8({0x04, 0x01, 0x00, 0x00, 0x04, 0x02, 0x00, 0x00}).bytes()), "");
  EXPECT_EQ(errorOf(rle8({0x04, 0x01, 0x00, 0x00, 0x04, 0x02}).bytes()), "");
}

TEST(BitmapRle8, AnEarlyEndOfBitmapMayLeaveMostOfThePictureBlank) {
  // The picture is 1024 x 2 from 2 bytes, exactly 1024 pixels per byte, the most allowed. Three
  // rows fails; see Rle8MorePixelsThanItsDataCouldHold.
  BmpBuilder f = rle8({0x00, 0x01});
  f.width = static_cast<std::int32_t>(scene::kMaxRlePixelsPerByte);
  f.height = 2;
  const scene::Bitmap b = decode(f);
  EXPECT_EQ(b.picture.pixels, std::vector<Colour>(b.picture.pixels.size(), kBlack));
}

TEST(BitmapRle8, SizeImageBoundsTheData) {
  // Everything after biSizeImage is not pixel data, so the picture ends short.
  BmpBuilder f = rle8({0x04, 0x01, 0x00, 0x00, 0x04, 0x02, 0x00, 0x01});
  // With a size of 4, the reader sees only the bottom row and its end of line, so it runs out
  // before the top row.
  f.sizeImage = 4;
  EXPECT_EQ(errorOf(f.bytes()), kStreamReadError);
}

TEST(BitmapRle4, RunsAlternateTheirTwoColours) {
  // In a run, the byte 0x12 alternates indices 1 and 2, starting with the high nibble, for as many
  // pixels as the count says.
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
  // The absolute run's byte count is ceil(nibbles / 2), padded up to an even number. Five nibbles
  // take 3 bytes plus 1 pad, three nibbles take 2 bytes and no pad.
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

// --- Run-length data past a row's end -------------------------------------

// Common encoders code each stored row with its padding, so a row whose width
// is not a whole number of 32-bit words ends with a run past its last pixel.
// Those pixels are dropped, and so is everything above the top row.
struct ClipCase {
  // The case name also names the test instance.
  const char* name;
  bool rle4;
  // The width overrides the helper's 4 or 5, and the height stays 2.
  int width;                        // 2 rows, with the four-colour table
  std::vector<std::uint8_t> codes;  // bottom row first
  std::vector<Colour> shown;        // top row first
};

void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.name;
}

class BitmapRleClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(BitmapRleClipping, DropsPixelsPastTheRowAndLoads) {
  const ClipCase& c = GetParam();
  BmpBuilder f = c.rle4 ? rle4(c.codes) : rle8(c.codes);
  f.width = c.width;
  scene::Bitmap b;
  // If the decode throws, the reason is printed, so a failing case says which check rejected it.
  ASSERT_NO_THROW(b = decode(f)) << reasonOf(f.bytes());
  EXPECT_EQ(b.picture.width, c.width);
  EXPECT_EQ(pixelsOf(b), c.shown);
}

// These one-letter names keep the expected rows in the table readable.
constexpr Colour K = kBlack;
constexpr Colour R = kRed;
constexpr Colour G = kGreen;
constexpr Colour B = kBlue;

// clang-format off
const ClipCase kClipCases[] = {
    // RLE8: width 3 is stored as 4 bytes a row, width 5 as 8.
    {"Rle8LastRunCoversThePadding", false, 3,
     {4, 1, 0, 0, 3, 2, 0, 1},
     {G, G, G, R, R, R}},
    {"Rle8PaddingAsARunOfItsOwn", false, 3,
     {3, 1, 1, 0, 0, 0, 2, 2, 2, 3, 0, 1},
     {G, G, B, R, R, R}},
    {"Rle8PaddingSplitOverTwoRuns", false, 5,
     {6, 1, 2, 0, 0, 0, 5, 2, 0, 1},
     {G, G, G, G, G, R, R, R, R, R}},
    {"Rle8RunPastTheEndThenEndOfLine", false, 4,
     {6, 1, 0, 0, 4, 2, 0, 1},
     {G, G, G, G, R, R, R, R}},
    {"Rle8RunPastTheEndThenTheNextRowsData", false, 4,
     {6, 1, 4, 2, 0, 1},
     {G, G, G, G, R, R, R, R}},
    {"Rle8PaddedRowFilledThenTheNextRowsData", false, 3,
     {4, 1, 3, 2, 0, 1},
     {G, G, G, R, R, R}},
    {"Rle8RunOf255", false, 4,
     {255, 1, 0, 0, 1, 3, 0, 1},
     {B, K, K, K, R, R, R, R}},
    {"Rle8AbsoluteRunPastTheEnd", false, 3,
     {0, 5, 1, 2, 3, 1, 2, 0, 0, 0, 3, 3, 0, 1},
     {B, B, B, R, G, B}},
    {"Rle8DroppedPixelsAreNeverLookedUp", false, 3,
     {2, 1, 0, 3, 2, 9, 9, 0, 0, 0, 3, 2, 2, 200, 0, 1},
     {G, G, G, R, R, G}},
    {"Rle8RunsInTheLastRowPastTheEndWithoutEndOfBitmap", false, 3,
     {3, 1, 0, 0, 2, 2, 5, 3},
     {G, G, B, R, R, R}},
    {"Rle8DataPastTheLastRow", false, 3,
     {3, 1, 0, 0, 3, 2, 0, 0, 3, 3, 0, 3, 1, 1, 1, 0, 0, 0, 2, 1, 0, 1},
     {G, G, G, R, R, R}},
    {"Rle8NextRowsDataPastTheTop", false, 4,
     {4, 1, 0, 0, 6, 2, 4, 3, 0, 4, 1, 2, 3, 1},
     {G, G, G, G, R, R, R, R}},

    // RLE4: width 5 is stored as 4 bytes (8 pixels) a row, width 3 too.
    {"Rle4OddRunPastTheEnd", true, 5,
     {7, 0x12, 0, 0, 5, 0x33, 0, 1},
     {B, B, B, B, B, R, G, R, G, R}},
    {"Rle4RunEndingMidByteAtTheEdge", true, 5,
     {4, 0x12, 3, 0x23, 0, 0, 5, 0x33, 0, 1},
     {B, B, B, B, B, R, G, R, G, G}},
    {"Rle4RunFromAnOddColumnPastTheEnd", true, 5,
     {3, 0x11, 4, 0x23, 0, 0, 5, 0x33, 0, 1},
     {B, B, B, B, B, R, R, R, G, B}},
    {"Rle4AbsoluteRunPastTheEnd", true, 5,
     {0, 7, 0x12, 0x31, 0x23, 0x10, 0, 0, 5, 0x33, 0, 1},
     {B, B, B, B, B, R, G, B, R, G}},
    {"Rle4AbsoluteRunEndingMidByteAtTheEdge", true, 3,
     {0, 5, 0x12, 0x31, 0x20, 0, 0, 0, 3, 0x33, 0, 1},
     {B, B, B, R, G, B}},
    {"Rle4RunPastThePaddingThenTheNextRowsData", true, 5,
     {9, 0x11, 5, 0x22, 0, 1},
     {G, G, G, G, G, R, R, R, R, R}},
    {"Rle4PaddingSplitOverTwoRuns", true, 5,
     {6, 0x11, 2, 0x00, 0, 0, 5, 0x22, 0, 1},
     {G, G, G, G, G, R, R, R, R, R}},
    {"Rle4DataPastTheLastRow", true, 3,
     {3, 0x11, 0, 0, 3, 0x22, 0, 0, 5, 0x33, 0, 3, 0x12, 0x30, 0, 1},
     {G, G, G, R, R, R}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, BitmapRleClipping, testing::ValuesIn(kClipCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- The key colour ---------------------------------------------------------

TEST(BitmapKeyColour, IsTheBottomLeftPixelAsShown) {
  // With bottom-up rows, the first pixel stored is the bottom-left pixel.
  EXPECT_EQ(decode(good24()).picture.keyColour, kRed);  // first pixel stored
  BmpBuilder topDown = good24();
  topDown.height = -2;
  EXPECT_EQ(decode(topDown).picture.keyColour, kBlue);  // first pixel of the last row stored
  EXPECT_EQ(decode(good8()).picture.keyColour, kRed);
  // The first code writes blue at column 0 of the bottom row, which is the key colour.
  EXPECT_EQ(decode(rle8({0x01, 0x03, 0x03, 0x02, 0x00, 0x01})).picture.keyColour, kBlue);
}

TEST(BitmapKeyColour, ChangesWithTheBottomLeftPixel) {
  BmpBuilder f = good24();
  f.pixels = rows24({{kMagenta, kGreen}, {kBlue, kWhite}});
  EXPECT_EQ(decode(f).picture.keyColour, kMagenta);
}

// The three tables cover a usual pair, a pair without white, and two equal entries. The key is
// white in every case, whatever colour the bottom-left pixel is.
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

// --- Decoding into a picture already used ------------------------------------

// A file decoded into a picture that held another gives exactly what a fresh
// decode gives, whatever the picture held: nothing of the old one shows
// through, the pixels a run-length file skips included.
struct IntoCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
};

void PrintTo(const IntoCase& c, std::ostream* os) {
  *os << c.name;
}

class BitmapInto : public testing::TestWithParam<IntoCase> {};

TEST_P(BitmapInto, GivesWhatAFreshDecodeGives) {
  // The reference is a decode into a new picture. Every reuse below must match it field for field.
  const scene::Picture fresh = decode(GetParam().bytes).picture;
  // An empty picture, a smaller one and a larger one, each of a colour no
  // file here has.
  for (const auto& [width, height] : {std::pair{0, 0}, {1, 1}, {7, 5}}) {
    scene::Picture into;
    into.width = width;
    into.height = height;
    // The pixel vector is filled to width x height, so the old picture is a consistent one, not
    // just stale storage.
    into.pixels.assign(static_cast<std::size_t>(width * height), kGrey);
    into.keyColour = kGrey;
    scene::decodeBitmapInto(GetParam().bytes, into);
    const std::string was = std::to_string(width) + " x " + std::to_string(height);
    EXPECT_EQ(into.width, fresh.width) << was;
    EXPECT_EQ(into.height, fresh.height) << was;
    EXPECT_EQ(into.pixels, fresh.pixels) << was;
    EXPECT_EQ(into.keyColour, fresh.keyColour) << was;
  }
}

// Three 1-bit pixels fit one byte, padded to a 4-byte row. Its key colour comes out white, as
// IsWhiteForEveryOneBitPicture requires.
BmpBuilder oneBit() {
  BmpBuilder f;
  f.bitCount = 1;
  f.width = 3;
  f.table = {kBlack, kRed};
  f.pixels = rowsIndexed(1, {{0, 1, 1}});
  return f;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Kinds, BitmapInto,
    testing::Values(
        IntoCase{"TwentyFourBits", good24().bytes()},
        IntoCase{"EightBits", good8().bytes()},
        IntoCase{"OneBit", oneBit().bytes()},
        // delta one right, one up; blue; end of bitmap: the rest is colour 0
        IntoCase{"Rle8Skipping", rle8({0x00, 0x02, 0x01, 0x01, 0x01, 0x03, 0x00, 0x01}).bytes()},
        IntoCase{"Rle8SkippingToARed",
                 with(rle8({0x00, 0x02, 0x02, 0x01, 0x01, 0x03, 0x00, 0x01}),
                      [](BmpBuilder& b) { b.table = {kRed, kGreen, kBlue, kWhite}; }).bytes()},
        IntoCase{"Rle4Skipping", rle4({0x00, 0x02, 0x02, 0x01, 0x01, 0x30, 0x00, 0x01}).bytes()},
        IntoCase{"ZeroBytes", {}}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

TEST(BitmapIntoStorage, KeepsTheStorageOfAPictureAsLargeAsTheFile) {
  // Large, then small, then large again, as a wall and a smaller picture
  // taking turns: the storage of the first serves all three.
  const std::vector<std::uint8_t> large = bmptest::solidBitmap(kBlue, 64, 48);
  scene::Picture into;
  scene::decodeBitmapInto(large, into);
  // The address of the 64 x 48 buffer. The two later decodes must not reallocate.
  const Colour* storage = into.pixels.data();
  scene::decodeBitmapInto(good24().bytes(), into);
  // The smaller picture has to fit in the same storage rather than shrinking it.
  EXPECT_EQ(into.pixels.data(), storage);
  EXPECT_EQ(into.pixels, pixelsOf(decode(good24())));
  scene::decodeBitmapInto(large, into);
  EXPECT_EQ(into.pixels.data(), storage);
  // Back at the large size, every pixel is rewritten, with no trace of the small picture in
  // between.
  EXPECT_EQ(into.pixels, std::vector<Colour>(64 * 48, kBlue));
}

// --- Errors -----------------------------------------------------------------

struct ErrorCase {
  const char* name;
  // This builds the bytes lazily, so each case is produced afresh inside the test that uses it.
  std::function<std::vector<std::uint8_t>()> file;
  const char* message;
  // The reason only needs to contain this fragment, so several cases can give just its start.
  const char* reason;  // a part of the reason: the check that failed and its numbers
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class BitmapErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(BitmapErrors, GiveTheGamesText) {
  // The message shows the game's text, while the test below checks the detailed reason.
  EXPECT_EQ(errorOf(GetParam().file()), GetParam().message);
}

TEST_P(BitmapErrors, SayWhichCheckFailedWithItsNumbers) {
  const std::string reason = reasonOf(GetParam().file());
  EXPECT_NE(reason.find(GetParam().reason), std::string::npos)
      << "reason: " << reason << "\nexpected to hold: " << GetParam().reason;
}

// The cases follow the order the reader checks in, so a file with two faults shows which check
// comes first, as TwoPlanesBeforeShortTable does.
const ErrorCase kErrorCases[] = {
    // What the game itself checks, in its order.
    {"OneByte", [] { return std::vector<std::uint8_t>{'B'}; }, kStreamReadError,
     "file is 1 byte, shorter than its 14-byte file header"},
    {"ThirteenBytesWithoutBM", [] { return std::vector<std::uint8_t>(13, 'x'); }, kStreamReadError,
     "file is 13 bytes, shorter than its 14-byte file header"},
    {"ThirteenBytesOfAGoodFile", [] { return cut(good24().bytes(), 13); }, kStreamReadError,
     "file is 13 bytes, shorter than its 14-byte file header"},
    {"NoBM", [] { return with(good24(), [](BmpBuilder& b) { b.magic = "MB"; }).bytes(); },
     kNotValid, "starts with bytes 0x4d 0x42, not \"BM\""},
    {"FourteenBytesWithoutBM", [] { return std::vector<std::uint8_t>(14, 'x'); }, kNotValid,
     "starts with bytes 0x78 0x78, not \"BM\""},
    {"NoPlanes", [] { return with(good24(), [](BmpBuilder& b) { b.planes = 0; }).bytes(); },
     kNotValid, "plane count 0 is not 1"},
    {"TwoPlanes", [] { return with(good24(), [](BmpBuilder& b) { b.planes = 2; }).bytes(); },
     kNotValid, "plane count 2 is not 1"},
    {"TwoPlanesBeforeShortTable",
     [] { return cut(with(good8(), [](BmpBuilder& b) { b.planes = 2; }).bytes(), 60); }, kNotValid,
     "plane count 2 is not 1"},
    {"TableShortOfTwoToTheBits",
     [] { return with(good8(), [](BmpBuilder& b) { b.clrUsed = 0; }).bytes(); }, kStreamReadError,
     "file is 78 bytes, shorter than the 1078 its colour table of 256 4-byte entries needs"},
    {"TableShortOfColoursUsed",
     [] { return with(good8(), [](BmpBuilder& b) { b.clrUsed = 300; }).bytes(); }, kStreamReadError,
     "shorter than the 1254 its colour table of 300 4-byte entries"},
    {"TableOfFourBillionColours",
     [] { return with(good8(), [](BmpBuilder& b) { b.clrUsed = 0xFFFFFFFF; }).bytes(); },
     kStreamReadError,
     "shorter than the 17179869234 its colour table of 4294967295 4-byte entries"},
    {"CoreTableShortOfTwoToTheBits",
     [] { return with(good8(), [](BmpBuilder& b) { b.headerSize = 12; }).bytes(); },
     kStreamReadError,
     "file is 46 bytes, shorter than the 794 its colour table of 256 3-byte entries"},
    {"TableCutShortByTheFileEnd", [] { return cut(good8().bytes(), 54 + 4 * 3 + 2); },
     kStreamReadError,
     "file is 68 bytes, shorter than the 70 its colour table of 4 4-byte entries"},

    // Cut short elsewhere: read as a stream that ends early.
    {"NoInfoHeader", [] { return cut(good24().bytes(), 14); }, kStreamReadError,
     "file is 14 bytes, too short for the header size"},
    {"InfoHeaderCutShort", [] { return cut(good24().bytes(), 40); }, kStreamReadError,
     "file is 40 bytes, shorter than the 54 its 40-byte information header needs"},
    {"LargeHeaderCutShort",
     [] { return cut(with(good24(), [](BmpBuilder& b) { b.headerSize = 124; }).bytes(), 100); },
     kStreamReadError,
     "file is 100 bytes, shorter than the 138 its 124-byte information header needs"},
    {"MasksCutShort",
     [] {
       // A 16-bit bit-fields file with a 40-byte header keeps 12 bytes of masks from byte 54 to
       // 66. Cutting at 60 ends inside them.
       BmpBuilder b = good24();
       b.bitCount = 16;
       b.compression = scene::kBiBitfields;
       b.masks = {0xF800, 0x07E0, 0x001F};
       return cut(b.bytes(), 60);
     },
     kStreamReadError, "file is 60 bytes, shorter than the 66 its 12 bytes of colour masks"},
    {"PixelsShortOfOneByte", [] { return cut(good24().bytes(), good24().bytes().size() - 1); },
     kStreamReadError,
     "pixel data from byte 54 holds 1 of the 2 rows of 8 bytes the picture needs, in a 69-byte "
     "file"},
    {"OffsetPastTheEnd",
     [] { return with(good24(), [](BmpBuilder& b) { b.offBits = 100000; }).bytes(); },
     kStreamReadError, "pixel data offset 100000 is past the end of the 70-byte file"},
    {"SkippedTablePastTheEnd",
     [] { return with(good24(), [](BmpBuilder& b) { b.clrUsed = 1000; }).bytes(); },
     kStreamReadError,
     "pixel data after the colour table of 1000 4-byte entries would start at byte 4054, past "
     "the end of the 70-byte file"},
    {"HugeButUnderTheCapWithoutPixels",
     [] {
       // A picture of 4000 x 4000 is 16,000,000 pixels, under the 16,777,216 cap, so it gets past
       // the size check and fails only for lack of pixel data.
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.width = 4000;
                     b.height = 4000;
                   })
           .bytes();
     },
     kStreamReadError, "holds 0 of the 4000 rows of 12000 bytes"},

    // Content that makes no sense.
    {"HeaderSizeZero",
     [] { return with(good24(), [](BmpBuilder& b) { b.headerSize = 0; }).bytes(); }, kNotValid,
     "header size 0 is none of 12, 40, 52, 56, 108, 124"},
    {"HeaderSize64",
     [] { return with(good24(), [](BmpBuilder& b) { b.headerSize = 64; }).bytes(); }, kNotValid,
     "header size 64 is none of 12, 40, 52, 56, 108, 124"},
    {"TwoBitsPerPixel", [] { return with(good8(), [](BmpBuilder& b) { b.bitCount = 2; }).bytes(); },
     kNotValid, "bit count 2 is none of 1, 4, 8, 16, 24, 32"},
    {"ZeroBitsPerPixel",
     [] { return with(good24(), [](BmpBuilder& b) { b.bitCount = 0; }).bytes(); }, kNotValid,
     "bit count 0 is none of"},
    {"SixtyFourBitsPerPixel",
     [] { return with(good24(), [](BmpBuilder& b) { b.bitCount = 64; }).bytes(); }, kNotValid,
     "bit count 64 is none of"},
    {"Jpeg", [] { return with(good24(), [](BmpBuilder& b) { b.compression = 4; }).bytes(); },
     kNotValid, "compression 4 (JPEG) is none of 0, 1, 2, 3, 6"},
    {"Png", [] { return with(good24(), [](BmpBuilder& b) { b.compression = 5; }).bytes(); },
     kNotValid, "compression 5 (PNG) is none of"},
    {"UnknownCompression",
     [] { return with(good24(), [](BmpBuilder& b) { b.compression = 0x7FFFFFFF; }).bytes(); },
     kNotValid, "compression 2147483647 is none of"},
    {"Rle8OnFourBits",
     [] {
       // Compression 1 is RLE8, which needs 8 bits per pixel.
       return with(good8(),
                   [](BmpBuilder& b) {
                     b.compression = 1;
                     b.bitCount = 4;
                   })
           .bytes();
     },
     kNotValid, "RLE8 needs a bit count of 8, not 4"},
    {"Rle4OnEightBits",
     [] { return with(good8(), [](BmpBuilder& b) { b.compression = 2; }).bytes(); }, kNotValid,
     "RLE4 needs a bit count of 4, not 8"},
    {"BitfieldsOnTwentyFourBits",
     [] {
       // Compression 3 is bit fields, which fit only 16 and 32 bits.
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.compression = 3;
                     b.masks = {0xFF0000, 0xFF00, 0xFF};
                   })
           .bytes();
     },
     kNotValid, "bit fields need a bit count of 16 or 32, not 24"},
    {"MaskWithAHole",
     [] {
       // 0xF0F00000 is two separate runs of bits, so no single shift and width describes it.
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.bitCount = 32;
                     b.compression = 3;
                     b.masks = {0xF0F00000, 0xFF00, 0xFF};
                   })
           .bytes();
     },
     kNotValid, "red mask 0xf0f00000 has a gap"},
    {"GreenMaskWithAHole",
     [] {
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.bitCount = 32;
                     b.compression = 3;
                     b.masks = {0xFF0000, 0xF0F0, 0xFF};
                   })
           .bytes();
     },
     kNotValid, "green mask 0xf0f0 has a gap"},
    {"SixteenBitMaskPastSixteenBits",
     [] {
       // 0x1F0000 lies wholly above bit 15, so it can never match anything in a 2-byte pixel.
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.bitCount = 16;
                     b.compression = 3;
                     b.masks = {0x1F0000, 0x07E0, 0x001F};
                   })
           .bytes();
     },
     kNotValid, "red mask 0x1f0000 reaches past the 16 bits"},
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
     kNotValid, "masks all 0"},
    {"WidthZero", [] { return with(good24(), [](BmpBuilder& b) { b.width = 0; }).bytes(); },
     kNotValid, "width 0 is not positive"},
    {"WidthNegative", [] { return with(good24(), [](BmpBuilder& b) { b.width = -2; }).bytes(); },
     kNotValid, "width -2 is not positive"},
    {"HeightZero", [] { return with(good24(), [](BmpBuilder& b) { b.height = 0; }).bytes(); },
     kNotValid, "height 0 leaves no rows"},
    {"HeightIntMin",
     [] { return with(good24(), [](BmpBuilder& b) { b.height = INT_MIN; }).bytes(); }, kNotValid,
     "height -2147483648 has no positive row count"},
    {"CoreHeaderWidthZero",
     [] {
       // The 12-byte header needs a full 256-entry table, so the table is filled first. That way
       // only the width check can fail.
       return with(good8(),
                   [](BmpBuilder& b) {
                     b.headerSize = 12;
                     b.table.resize(256);
                     b.width = 0;
                   })
           .bytes();
     },
     kNotValid, "width 0 is not positive"},
    {"WidthTimesHeightOverflows",
     [] {
       // INT_MAX squared overflows any 32-bit product. The cap is checked on each side, as the
       // reason's 4096 x 4096 shows.
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.width = INT_MAX;
                     b.height = INT_MAX;
                   })
           .bytes();
     },
     kNotValid, "picture of 2147483647 x 2147483647 pixels is over the 4096 x 4096 limit"},
    {"NegativeHeightTimesWidthOverflows",
     [] {
       // The height is taken as its size, 65536, and 65536 x 65536 = 2^32 would wrap to 0 in 32
       // bits.
       return with(good24(),
                   [](BmpBuilder& b) {
                     b.width = 65536;
                     b.height = -65536;
                   })
           .bytes();
     },
     kNotValid, "picture of 65536 x 65536 pixels is over the 4096 x 4096 limit"},
    {"OneRowPastTheCap",
     [] {
       // Height 4097 makes 4096 x 4097 = 16,781,312 pixels, one row over the 16,777,216 the
       // expected text gives as the cap.
       return with(good8(),
                   [](BmpBuilder& b) {
                     b.width = 4096;
                     b.height = static_cast<std::int32_t>(scene::kMaxPicturePixels / 4096 + 1);
                   })
           .bytes();
     },
     kNotValid, "picture of 4096 x 4097 pixels is over the 4096 x 4096 limit (16781312 > 16777216"},
    {"IndexPastTheTable",
     [] {
       // The bottom row is stored first and shows as row 1, so index 4 at stored column 2 is
       // reported at row 1, column 2.
       return with(good8(),
                   [](BmpBuilder& b) {
                     b.pixels = rowsIndexed(8, {{1, 2, 4}, {0, 0, 0}});
                   })
           .bytes();
     },
     kNotValid, "colour index 4 past a 4-entry table at row 1, column 2"},
    {"TopDownIndexPastTheTable",
     [] {
       return with(good8(),
                   [](BmpBuilder& b) {
                     // With top-down storage the same stored row shows as row 0, so the reported
                     // row follows the picture as shown, not the file order.
                     b.height = -2;  // the first row stored is the top one
                     b.pixels = rowsIndexed(8, {{1, 2, 4}, {0, 0, 0}});
                   })
           .bytes();
     },
     kNotValid, "colour index 4 past a 4-entry table at row 0, column 2"},
    {"OneBitIndexPastAOneColourTable",
     [] {
       // The table has a single entry, so index 1 is already out of range even though one bit
       // could address two colours.
       BmpBuilder b;
       b.bitCount = 1;
       b.width = 2;
       b.table = {kBlack};
       b.pixels = rowsIndexed(1, {{0, 1}});
       return b.bytes();
     },
     kNotValid, "colour index 1 past a 1-entry table at row 0, column 1"},
    {"FourBitIndexPastTheTable",
     [] {
       return with(good8(),
                   [](BmpBuilder& b) {
                     b.bitCount = 4;
                     b.pixels = rowsIndexed(4, {{1, 2, 3}, {3, 2, 15}});
                   })
           .bytes();
     },
     kNotValid, "colour index 15 past a 4-entry table at row 0, column 2"},

    // Run-length deltas that leave the picture, and colours past the table.
    {"Rle8DeltaPastTheRow",
     [] {
       // A delta of 5 right from column 0 reaches column 5 of a 4-wide row. Byte 70 is where the
       // delta's code begins.
       return rle8({0x00, 0x02, 0x05, 0x00, 0x00, 0x01}).bytes();
     },
     kNotValid, "RLE delta (5 right, 0 up) at byte 70 moves to column 5, past the width of 4"},
    {"Rle8DeltaPastTheTop",
     [] {
       return rle8({0x00, 0x02, 0x00, 0x03, 0x00, 0x01}).bytes();
     },
     kNotValid, "RLE delta (0 right, 3 up) at byte 70 moves past the top of the 2 rows"},
    {"Rle8DeltaOf255",
     [] {
       return rle8({0x00, 0x02, 0xFF, 0xFF, 0x00, 0x01}).bytes();
     },
     kNotValid, "RLE delta (255 right, 255 up) at byte 70 moves to column 255"},
    {"Rle8DeltaPastTheTopAfterTheLastRow",
     [] {
       // Both rows are done at byte 78, so even a delta of 0 right, 1 up leaves the picture.
       return rle8({0x04, 0x01, 0x00, 0x00, 0x04, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01})
           .bytes();
     },
     kNotValid, "RLE delta (0 right, 1 up) at byte 78 moves past the top of the 2 rows"},
    {"Rle8IndexPastTheTableInTheShownPartOfAClippedRun",
     [] {
       // A run of 3 red fills columns 0 to 2, and the next run's first pixel lands on column 3,
       // which is still shown, so its index 7 is checked.
       return rle8({0x03, 0x01, 0x03, 0x07, 0x00, 0x01}).bytes();
     },
     kNotValid, "colour index 7 past a 4-entry table in an RLE run at row 1, column 3"},
    {"Rle8AbsoluteIndexPastTheTableBeforeTheEdge",
     [] {
       // The absolute run writes index 2 at column 2 and index 8 at column 3, the last column
       // shown. Only then does it pass the edge.
       return rle8({0x02, 0x01, 0x00, 0x03, 0x02, 0x08, 0x01, 0x00, 0x00, 0x01}).bytes();
     },
     kNotValid, "colour index 8 past a 4-entry table in an RLE absolute run at row 1, column 3"},
    {"Rle8IndexPastTheTable",
     [] {
       return rle8({0x02, 0x04, 0x00, 0x01}).bytes();
     },
     kNotValid, "colour index 4 past a 4-entry table in an RLE run at row 1, column 0"},
    {"Rle8AbsoluteIndexPastTheTable",
     [] {
       return rle8({0x00, 0x03, 0x01, 0x09, 0x01, 0x00, 0x00, 0x01}).bytes();
     },
     kNotValid, "colour index 9 past a 4-entry table in an RLE absolute run at row 1, column 1"},
    {"Rle4IndexPastTheTable",
     [] {
       return rle4({0x02, 0x1F, 0x00, 0x01}).bytes();
     },
     kNotValid, "colour index 15 past a 4-entry table in an RLE run at row 1, column 1"},
    {"RleTopDown",
     [] {
       return with(rle8({0x04, 0x01, 0x00, 0x00, 0x04, 0x02, 0x00, 0x01}),
                   [](BmpBuilder& b) { b.height = -2; })
           .bytes();
     },
     kNotValid, "RLE8 data stored top-down (height -2)"},

    {"Rle8MorePixelsThanItsDataCouldHold",
     [] {
       // 1024 x 3 = 3072 pixels from 2 bytes is 1536 per byte, over the 1024 allowed.
       return with(rle8({0x00, 0x01}),
                   [](BmpBuilder& b) {
                     b.width = static_cast<std::int32_t>(scene::kMaxRlePixelsPerByte);
                     b.height = 3;  // three rows from two bytes
                   })
           .bytes();
     },
     kNotValid, "RLE data of 2 bytes for 1024 x 3 pixels claims more than 1024 pixels per byte"},
    {"Rle8HugePictureFromAFewBytes",
     [] {
       // 4096 x 4096 = 16,777,216 pixels from 4 bytes is about 4.2 million per byte, so the
       // picture is refused before anything is drawn.
       return with(rle8({0xFF, 0x01, 0x00, 0x01}),
                   [](BmpBuilder& b) {
                     b.width = 4096;
                     b.height = 4096;
                   })
           .bytes();
     },
     kNotValid, "RLE data of 4 bytes for 4096 x 4096 pixels claims more than 1024"},

    // Run-length data cut short.
    {"Rle8NoData", [] { return rle8({}).bytes(); }, kStreamReadError,
     "RLE data of 0 bytes ends at row 1, column 0, before the last row is done"},
    {"Rle8EndsMidPicture",
     [] {
       // The end of line moves to row 0, and then the data runs out.
       return rle8({0x04, 0x01, 0x00, 0x00}).bytes();
     },
     kStreamReadError, "RLE data of 4 bytes ends at row 0, column 0, before the last row is done"},
    {"Rle8EndsInsideACode",
     [] {
       // The bytes before this are 4 bytes of codes from byte 70, so the lone count byte sits at
       // byte 74.
       return rle8({0x04, 0x01, 0x00, 0x00, 0x04}).bytes();
     },
     kStreamReadError, "RLE data ends inside the code at byte 74"},
    {"Rle8AbsoluteCutShort",
     [] {
       // Four pixels need 4 index bytes, and an even count needs no pad byte.
       return rle8({0x00, 0x04, 0x01, 0x02}).bytes();
     },
     kStreamReadError,
     "RLE absolute run of 4 pixels at byte 70 needs 4 bytes after its code; only 2 follow"},
    {"Rle8DeltaCutShort",
     [] {
       return rle8({0x00, 0x02, 0x01}).bytes();
     },
     kStreamReadError, "RLE delta at byte 70 needs 2 bytes after its code; only 1 follows"},
    {"Rle8DeltaWithoutItsBytes",
     [] {
       return rle8({0x00, 0x02}).bytes();
     },
     kStreamReadError, "RLE delta at byte 70 needs 2 bytes after its code; none follows"},
    {"Rle4AbsoluteCutShort",
     [] {
       return rle4({0x00, 0x05, 0x11, 0x11}).bytes();
     },
     kStreamReadError,
     "RLE absolute run of 5 pixels at byte 70 needs 3 bytes after its code; only 2 follow"},
    {"Rle8AbsolutePastTheEndCutShort",
     [] {
       // Even when the pixels run past the 4-wide row, an absolute run of 6 must still supply all
       // 6 bytes.
       return rle8({0x00, 0x06, 0x01, 0x02, 0x03}).bytes();
     },
     kStreamReadError,
     "RLE absolute run of 6 pixels at byte 70 needs 6 bytes after its code; only 3 follow"},
    {"Rle8RunPastTheEndThenNoMoreRows",
     [] {
       // A run of 9 on a 4-wide row does not move to the next row. The end of line then reaches
       // row 0, and the data ends there.
       return rle8({0x09, 0x01, 0x00, 0x00}).bytes();
     },
     kStreamReadError, "RLE data of 4 bytes ends at row 0, column 0, before the last row is done"},
    {"Rle4AbsolutePastTheEndCutShort",
     [] {
       // Seven nibbles take 4 bytes, since 7 / 2 rounded up is 4, which is already even.
       return rle4({0x00, 0x07, 0x12, 0x31}).bytes();
     },
     kStreamReadError,
     "RLE absolute run of 7 pixels at byte 70 needs 4 bytes after its code; only 2 follow"},
};

INSTANTIATE_TEST_SUITE_P(Table, BitmapErrors, testing::ValuesIn(kErrorCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- Survival: whatever the bytes, a picture or the game's error with a reason

void expectPictureOrGameError(const std::vector<std::uint8_t>& bytes, const std::string& what) {
  // This holds for any bytes: either a picture with exactly width x height pixels, or one of the
  // two game messages with a reason. An empty picture, as from zero bytes, is accepted as it is.
  try {
    const scene::Bitmap b = scene::decodeBitmap(bytes);
    if (!b.picture.empty()) {
      // Both sides are widened to size_t so the product cannot overflow at the size cap.
      EXPECT_EQ(b.picture.pixels.size(), static_cast<std::size_t>(b.picture.width) *
                                             static_cast<std::size_t>(b.picture.height))
          << what;
    }
  } catch (const scene::Error& e) {
    const std::string message = e.what();
    EXPECT_TRUE(message == kStreamReadError || message == kNotValid) << what << ": " << message;
    EXPECT_FALSE(e.reason().empty()) << what << ": " << message << " without a reason";
  }
}

std::vector<std::vector<std::uint8_t>> survivalSeeds() {
  // A 16-bit bit-fields variant of good24, so that mask parsing is also cut and damaged. Its 8
  // bytes of 0x5A are plain filler.
  BmpBuilder bitfields = good24();
  bitfields.bitCount = 16;
  bitfields.compression = scene::kBiBitfields;
  bitfields.masks = {0xF800, 0x07E0, 0x001F};
  bitfields.pixels.assign(8, 0x5A);
  // The five seeds cover 24-bit, 8-bit table, bit fields, RLE8 with an absolute run and RLE4, so
  // cuts and changes reach every decode path.
  return {good24().bytes(), good8().bytes(), bitfields.bytes(),
          rle8({0x02, 0x01, 0x00, 0x02, 0x01, 0x01, 0x00, 0x03, 1, 2, 3, 0, 0x00, 0x00, 0x00, 0x01})
              .bytes(),
          rle4({0x05, 0x12, 0x00, 0x00, 0x00, 0x03, 0x12, 0x30, 0x00, 0x01}).bytes()};
}

TEST(BitmapSurvival, EveryCutOfAGoodFile) {
  for (const auto& seed : survivalSeeds()) {
    // The sizes run from 0 to one byte short of the whole file, so every header field, table entry
    // and code is cut in turn.
    for (std::size_t size = 0; size < seed.size(); ++size) {
      const std::string what = "cut at " + std::to_string(size);
      expectPictureOrGameError(cut(seed, size), what);
    }
  }
}

TEST(BitmapSurvival, RandomlyDamagedFiles) {
  std::mt19937 random(20240101);  // fixed: the same files every run
  const auto seeds = survivalSeeds();
  // The seeds are used in turn, and each round damages a fresh copy, so the changes never pile up
  // across rounds.
  for (int round = 0; round < 20000; ++round) {
    std::vector<std::uint8_t> bytes = seeds[round % seeds.size()];
    // Between 1 and 4 bytes are overwritten with random values, so faults can combine, such as a
    // bad size together with a bad offset.
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < changes; ++k) {
      // Header fields are where the trouble is: hit them more often.
      const std::size_t at = (random() % 2 == 0)
                                 ? random() % std::min<std::size_t>(bytes.size(), 60)
                                 : random() % bytes.size();
      bytes[at] = static_cast<std::uint8_t>(random());
    }
    // The round number identifies the file. With the fixed seed, any failing round can be run
    // again exactly.
    expectPictureOrGameError(bytes, "round " + std::to_string(round));
  }
}

}  // namespace
