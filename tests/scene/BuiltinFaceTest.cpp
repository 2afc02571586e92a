// The game's own face: every character one cell of the serif digit's size,
// ink where the glyph is, a glyph of its own for every printable character,
// and the same dots for the desktop's captions and the prompts' lettering.
#include "scene/BuiltinFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

using scene::renderBuiltin;
using scene::TextImage;

int inkOf(const TextImage& image) {
  return std::accumulate(image.coverage.begin(), image.coverage.end(), 0);
}

struct CellCase {
  int heightPx;
  int cellWidthPx;
  int lineHeightPx;
};

class BuiltinCellTest : public ::testing::TestWithParam<CellCase> {};

// The score's 96 px digits take 48 x 107, as in the serif face; the boxes'
// 13 px text 6 x 14; the default 11 px 5 x 12. Nothing below nothing.
TEST_P(BuiltinCellTest, IsHalfTheHeightWideAnd107Over96OfItHigh) {
  const CellCase& c = GetParam();
  EXPECT_EQ(scene::builtinCellWidthPx(c.heightPx), c.cellWidthPx);
  EXPECT_EQ(scene::builtinLineHeightPx(c.heightPx), c.lineHeightPx);
  const TextImage image = renderBuiltin("100", c.heightPx);
  EXPECT_EQ(image.width, 3 * c.cellWidthPx);
  EXPECT_EQ(image.height, c.lineHeightPx);
  EXPECT_EQ(image.coverage.size(), static_cast<std::size_t>(image.width) * image.height);
}

INSTANTIATE_TEST_SUITE_P(Heights, BuiltinCellTest,
                         ::testing::Values(CellCase{96, 48, 107}, CellCase{13, 6, 14},
                                           CellCase{11, 5, 12}, CellCase{0, 0, 0},
                                           CellCase{-5, 0, 0}));

TEST(BuiltinFace, InkIsWhereTheGlyphIsAndNowhereElse) {
  const TextImage one = renderBuiltin("1", 96);
  const auto at = [&](int x, int y) {
    return one.coverage[static_cast<std::size_t>(y) * one.width + x];
  };
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(one.width - 1, 0), 0);
  EXPECT_EQ(at(one.width - 1, one.height - 1), 0);
  EXPECT_EQ(at(one.width / 2, one.height / 2), 255);
  const TextImage blank = renderBuiltin(" ", 96);
  EXPECT_EQ(blank.width, 48);
  EXPECT_EQ(inkOf(blank), 0);
}

// Every printable ASCII character, the error boxes' text among them, has a
// glyph of its own: inked, and unlike every other.
TEST(BuiltinFace, EveryPrintableCharacterHasAGlyphOfItsOwn) {
  // Keyed by the coverage as bytes in a string (a vector key trips GCC 12's
  // false -Wstringop-overread at -O3).
  std::map<std::string, char> seen;
  for (char c = '!'; c <= '~'; ++c) {
    const TextImage image = renderBuiltin(std::string(1, c), 13);
    EXPECT_EQ(image.width, 6) << c;
    EXPECT_GT(inkOf(image), 0) << c;
    const auto [it, isNew] =
        seen.emplace(std::string(image.coverage.begin(), image.coverage.end()), c);
    EXPECT_TRUE(isNew) << c << " is drawn like " << it->second;
  }
}

TEST(BuiltinFace, EmptyTextIsOneLineHighAndNoWidth) {
  const TextImage image = renderBuiltin("", 96);
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(image.height, 107);
  EXPECT_EQ(scene::builtinWidthPx("", 96), 0);
}

TEST(BuiltinFace, AnyCharacterOrStrayByteIsOneCellWithInk) {
  // A character it has no glyph for, a stray byte, a control code: one cell
  // each, a hollow box.
  for (const char* text : {"\xc3\xa9", "\xe9", "\xff", "\x80", "\x01", "\xe2\x82\xac"}) {
    const TextImage image = renderBuiltin(text, 11);
    EXPECT_EQ(image.width, 5) << int(static_cast<unsigned char>(text[0]));
    EXPECT_GT(inkOf(image), 0) << int(static_cast<unsigned char>(text[0]));
  }
  // A path's UTF-8: a cell a character, not a byte.
  EXPECT_EQ(scene::builtinWidthPx("/tmp/\xc3\xa9t\xc3\xa9", 11), 5 * 8);
  EXPECT_EQ(renderBuiltin("/tmp/\xc3\xa9t\xc3\xa9", 11).width, 5 * 8);
}

// The dots themselves, as the prompts are lettered with them: an 'I' is a
// bar with serifs standing on the line, nothing below it; a 'g' hangs below.
TEST(BuiltinFace, DotsStandOnTheLineAndDescendersHangBelowIt) {
  auto rows = [](char32_t c) {
    std::vector<std::string> out;
    for (int r = 0; r < scene::kBuiltinDotRows; ++r) {
      std::string row;
      for (int col = 0; col < scene::kBuiltinDotColumns; ++col) {
        row += scene::builtinDotInked(c, r, col) ? '#' : '.';
      }
      out.push_back(row);
    }
    return out;
  };
  EXPECT_EQ(rows(U'I'), (std::vector<std::string>{".###.", "..#..", "..#..", "..#..", "..#..",
                                                  "..#..", ".###.", ".....", "....."}));
  EXPECT_EQ(rows(U'g').back(), ".###.");
  // No glyph: a hollow box.
  EXPECT_EQ(rows(U'\u00e9'), (std::vector<std::string>{"#####", "#...#", "#...#", "#...#", "#...#",
                                                       "#...#", "#####", ".....", "....."}));
  // Outside the glyph there is no ink.
  EXPECT_FALSE(scene::builtinDotInked(U'#', -1, 0));
  EXPECT_FALSE(scene::builtinDotInked(U'#', 0, scene::kBuiltinDotColumns));
  EXPECT_FALSE(scene::builtinDotInked(U'#', scene::kBuiltinDotRows, 0));
}

}  // namespace
