// The good files of the public BMP suite: every one loads, with the pixels of
// the picture it encodes. Files of one family must give the same pixels;
// colour-reduced ones must look like the 24-bit original. The files are the
// project's copy in tests/bitmap/bmpsuite, or the folder that
// -DROOFJUMP_BMPSUITE_DIR names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "bitmap/Bitmap.h"
#include "bitmap/GameFiles.h"

namespace {

namespace fs = std::filesystem;
using scene::Colour;
using scene::Picture;

const fs::path kSuite = ROOFJUMP_BMPSUITE_DIR;

// Called from SetUp: a folder configured with no suite in it fails each test
// by name rather than every check one by one.
void requireSuite() {
  if (!fs::is_directory(kSuite)) {
    FAIL() << "no BMP suite at " << kSuite
           << " (the project's copy is tests/bitmap/bmpsuite; -DROOFJUMP_BMPSUITE_DIR "
              "names another)";
  }
}

enum class Check {
  kSame,       // every pixel within `tolerance` of `reference`'s
  kLooksLike,  // 8 x 8 block averages within `tolerance` of `reference`'s
  kLooksGrey,  // the same, against the grey level of `reference`
  kSizeOnly,   // a different picture: only loads, size and depth checked
};

struct SuiteFile {
  const char* name;
  int width;
  int height;
  int bitsPerPixel;
  std::uint32_t compression;
  Check check;
  const char* reference;
  int tolerance;
};

void PrintTo(const SuiteFile& f, std::ostream* os) {
  *os << f.name;
}

constexpr std::uint32_t kRgb = scene::kBiRgb;
constexpr std::uint32_t kBf = scene::kBiBitfields;

const SuiteFile kFiles[] = {
    {"rgb24.bmp", 127, 64, 24, kRgb, Check::kSame, "rgb24.bmp", 0},
    {"rgb24pal.bmp", 127, 64, 24, kRgb, Check::kSame, "rgb24.bmp", 0},
    {"rgb32.bmp", 127, 64, 32, kRgb, Check::kSame, "rgb24.bmp", 0},
    {"rgb32bf.bmp", 127, 64, 32, kBf, Check::kSame, "rgb24.bmp", 0},
    {"rgb32bfdef.bmp", 127, 64, 32, kBf, Check::kSame, "rgb24.bmp", 0},
    // Five or six bits a channel: one step of 5 bits is 8 levels of 8 bits.
    {"rgb16.bmp", 127, 64, 16, kRgb, Check::kSame, "rgb24.bmp", 4},
    {"rgb16bfdef.bmp", 127, 64, 16, kBf, Check::kSame, "rgb16.bmp", 0},
    {"rgb16-565.bmp", 127, 64, 16, kBf, Check::kSame, "rgb24.bmp", 4},
    {"rgb16-565pal.bmp", 127, 64, 16, kBf, Check::kSame, "rgb16-565.bmp", 0},
    // 256, 16 and 2 colours, dithered: alike in the large.
    {"pal8.bmp", 127, 64, 8, kRgb, Check::kLooksLike, "rgb24.bmp", 8},
    {"pal8-0.bmp", 127, 64, 8, kRgb, Check::kSame, "pal8.bmp", 0},
    {"pal8os2.bmp", 127, 64, 8, kRgb, Check::kSame, "pal8.bmp", 0},
    {"pal8rle.bmp", 127, 64, 8, scene::kBiRle8, Check::kSame, "pal8.bmp", 0},
    {"pal8topdown.bmp", 127, 64, 8, kRgb, Check::kSame, "pal8.bmp", 0},
    {"pal8v4.bmp", 127, 64, 8, kRgb, Check::kSame, "pal8.bmp", 0},
    {"pal8v5.bmp", 127, 64, 8, kRgb, Check::kSame, "pal8.bmp", 0},
    {"pal8gs.bmp", 127, 64, 8, kRgb, Check::kLooksGrey, "rgb24.bmp", 4},
    {"pal4.bmp", 127, 64, 4, kRgb, Check::kLooksLike, "rgb24.bmp", 20},
    {"pal4rle.bmp", 127, 64, 4, scene::kBiRle4, Check::kSame, "pal4.bmp", 0},
    {"pal4gs.bmp", 127, 64, 4, kRgb, Check::kLooksGrey, "rgb24.bmp", 6},
    {"pal1.bmp", 127, 64, 1, kRgb, Check::kLooksGrey, "rgb24.bmp", 18},
    {"pal1wb.bmp", 127, 64, 1, kRgb, Check::kSame, "pal1.bmp", 0},
    {"pal1bg.bmp", 127, 64, 1, kRgb, Check::kSizeOnly, "", 0},  // see TwoColourVariants
    // Other sizes: every row-padding case, and a picture of non-square pixels.
    {"pal8w124.bmp", 124, 61, 8, kRgb, Check::kSizeOnly, "", 0},
    {"pal8w125.bmp", 125, 62, 8, kRgb, Check::kSizeOnly, "", 0},
    {"pal8w126.bmp", 126, 63, 8, kRgb, Check::kSizeOnly, "", 0},
    {"pal8nonsquare.bmp", 127, 32, 8, kRgb, Check::kSizeOnly, "", 0},
};

scene::Bitmap load(const std::string& name) {
  return scene::decodeBitmap(scene::readWholeFile(kSuite / name, kSuite / name));
}

int channel(Colour c, int shift) {
  return static_cast<int>((c >> shift) & 0xFF);
}

// The suite dithers in linear light, so its colour-reduced pictures match the
// original in the average of linear values, not of stored ones.
double linear(Colour c, int shift) {
  return 255.0 * std::pow(channel(c, shift) / 255.0, 2.2);
}

double linearGrey(Colour c) {
  return 0.2126 * linear(c, 16) + 0.7152 * linear(c, 8) + 0.0722 * linear(c, 0);
}

// The largest difference of any channel between two pictures of one size.
int largestDifference(const Picture& a, const Picture& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      largest =
          std::max(largest, std::abs(channel(a.pixels[i], shift) - channel(b.pixels[i], shift)));
    }
  }
  return largest;
}

// The largest difference between the averages of 8 x 8 blocks in linear
// light, per channel or on the grey level (of which `a` holds only greys).
double largestBlockDifference(const Picture& a, const Picture& b, bool onGrey) {
  double largest = 0;
  for (int by = 0; by < a.height; by += 8) {
    for (int bx = 0; bx < a.width; bx += 8) {
      for (int shift : {0, 8, 16}) {
        double sumA = 0;
        double sumB = 0;
        int count = 0;
        for (int y = by; y < std::min(by + 8, a.height); ++y) {
          for (int x = bx; x < std::min(bx + 8, a.width); ++x) {
            sumA += linear(a.at(x, y), shift);
            sumB += onGrey ? linearGrey(b.at(x, y)) : linear(b.at(x, y), shift);
            ++count;
          }
        }
        largest = std::max(largest, std::abs(sumA - sumB) / count);
      }
    }
  }
  return largest;
}

class BmpSuite : public testing::TestWithParam<SuiteFile> {
 protected:
  void SetUp() override { requireSuite(); }
};

TEST_P(BmpSuite, LoadsWithTheRightPixels) {
  const SuiteFile& f = GetParam();
  const scene::Bitmap b = load(f.name);
  EXPECT_EQ(b.picture.width, f.width);
  EXPECT_EQ(b.picture.height, f.height);
  EXPECT_EQ(b.bitsPerPixel, f.bitsPerPixel);
  EXPECT_EQ(b.compression, f.compression);
  EXPECT_EQ(b.picture.keyColour,
            f.bitsPerPixel == 1 ? scene::rgb(255, 255, 255) : b.picture.at(0, f.height - 1));
  if (f.check == Check::kSizeOnly) {
    return;
  }
  const Picture reference = load(f.reference).picture;
  ASSERT_EQ(reference.width, b.picture.width);
  ASSERT_EQ(reference.height, b.picture.height);
  if (f.check == Check::kSame) {
    EXPECT_LE(largestDifference(b.picture, reference), f.tolerance);
  } else {
    EXPECT_LE(largestBlockDifference(b.picture, reference, f.check == Check::kLooksGrey),
              f.tolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(GoodFiles, BmpSuite, testing::ValuesIn(kFiles), [](const auto& param) {
  std::string name = param.param.name;
  name = name.substr(0, name.find('.'));
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

class BmpSuiteFolder : public testing::Test {
 protected:
  void SetUp() override { requireSuite(); }
};

TEST_F(BmpSuiteFolder, EveryFileIsListed) {
  std::set<std::string> listed;
  for (const SuiteFile& f : kFiles) {
    listed.insert(f.name);
  }
  for (const auto& entry : fs::directory_iterator(kSuite)) {
    if (entry.path().extension() == ".bmp") {
      EXPECT_TRUE(listed.count(entry.path().filename().string())) << entry.path();
    }
  }
}

// pal1bg draws pal1's pattern in two other colours.
TEST_F(BmpSuiteFolder, TwoColourVariants) {
  const Picture blackWhite = load("pal1.bmp").picture;
  const Picture coloured = load("pal1bg.bmp").picture;
  ASSERT_EQ(coloured.pixels.size(), blackWhite.pixels.size());
  const Colour forWhite = scene::rgb(0x40, 0xFF, 0x40);
  const Colour forBlack = scene::rgb(0x40, 0x40, 0xFF);
  for (std::size_t i = 0; i < blackWhite.pixels.size(); ++i) {
    ASSERT_EQ(coloured.pixels[i], blackWhite.pixels[i] == 0xFFFFFF ? forWhite : forBlack) << i;
  }
}

}  // namespace
