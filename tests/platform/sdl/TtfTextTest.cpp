// Fonts as the game draws them: the faces it names resolve to the faces we
// ship with, and the score box's size comes out of the real font metrics.
#include "platform/sdl/TtfText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using platform::sdl::TtfText;
using scene::Font;

const scene::Font kScoreFont{"Times New Roman", 96};
const scene::Font kDefaultFont{"MS Sans Serif", 11};

class TtfTextTest : public ::testing::Test {
 protected:
  TtfText text;
};

TEST_F(TtfTextTest, TimesNewRomanIsLiberationSerif) {
  EXPECT_EQ(text.fontFile("Times New Roman").family, "Liberation Serif");
}

TEST_F(TtfTextTest, MsSansSerifIsASansFace) {
  const std::string family = text.fontFile("MS Sans Serif").family;
  EXPECT_NE(family.find("Sans"), std::string::npos) << family;
}

struct ScoreSize {
  const char* caption;
  int width;
};

class ScoreBoxSize : public TtfTextTest, public ::testing::WithParamInterface<ScoreSize> {};

// A 96-pixel em: each digit 48 px wide, one line 107 px high.
TEST_P(ScoreBoxSize, DigitsAreHalfAnEmWide) {
  const scene::TextImage image = text.render(GetParam().caption, kScoreFont);
  EXPECT_EQ(image.width, GetParam().width);
  EXPECT_EQ(image.height, 107);
  EXPECT_EQ(image.coverage.size(), static_cast<std::size_t>(image.width) * image.height);
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreBoxSize,
                         ::testing::Values(ScoreSize{"0", 48}, ScoreSize{"000", 144},
                                           ScoreSize{"007", 144}, ScoreSize{"100", 144}));

TEST_F(TtfTextTest, InkIsWhereTheGlyphIsAndNowhereElse) {
  // "1" in a serif face: ink in the middle column, none in the corners.
  const scene::TextImage one = text.render("1", kScoreFont);
  const auto at = [&](int x, int y) {
    return one.coverage[static_cast<std::size_t>(y) * one.width + x];
  };
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(one.width - 1, 0), 0);
  EXPECT_EQ(at(one.width / 2, one.height / 2), 255);
  // A blank has no ink at all.
  const scene::TextImage blank = text.render(" ", kScoreFont);
  EXPECT_GT(blank.width, 0);
  EXPECT_EQ(std::accumulate(blank.coverage.begin(), blank.coverage.end(), 0), 0);
}

TEST_F(TtfTextTest, EmptyCaptionIsOneLineHighAndNoWidth) {
  const scene::TextImage image = text.render("", kScoreFont);
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(image.height, 107);
}

TEST_F(TtfTextTest, AnyByteCanBeDrawn) {
  // A typed Latin-1 character in a hidden label is drawn like any other.
  for (const char* caption : {"\xe9", "\xff", "\x80", "\x01"}) {
    EXPECT_NO_THROW(text.render(caption, kDefaultFont)) << int(caption[0]);
  }
}

TEST_F(TtfTextTest, RenderingAgainGivesTheSameMask) {
  const scene::TextImage first = text.render("SPACE", kDefaultFont);
  const scene::TextImage again = text.render("SPACE", kDefaultFont);
  EXPECT_EQ(first.width, again.width);
  EXPECT_EQ(first.coverage, again.coverage);
}

TEST_F(TtfTextTest, WrappedTextBreaksAtBlanks) {
  const scene::Font boxFont{"sans-serif", 13};
  const std::string message =
      "Cannot open file \"/a/long/folder/name/ROOF.bmp\". No such file or directory.";
  const scene::TextImage oneLine = text.render(message, boxFont);
  const scene::TextImage wrapped = text.renderWrapped(message, boxFont, 200);
  EXPECT_LE(wrapped.width, 200 + 40);  // a word longer than the wrap may stick out
  EXPECT_GT(wrapped.height, oneLine.height);
}

}  // namespace
