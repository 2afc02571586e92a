// Text with GDI: the score's digits in the serif face at their size, the
// boxes' wrapped lines, and a face that is missing.
#include "platform/win32/GdiText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "scene/Text.h"

namespace {

using platform::win32::GdiText;

int inked(const scene::TextImage& image) {
  return static_cast<int>(std::count_if(image.coverage.begin(), image.coverage.end(),
                                        [](std::uint8_t c) { return c > 128; }));
}

TEST(GdiText, TheScoreIsThreeDigitsOfTheSerifFaceAtItsEm) {
  GdiText text;
  const scene::Font score{"Times New Roman", 96};
  const scene::TextImage image = text.render("100", score);
  // A digit of a Times-sized face is half the em wide, its line 107/96 of it.
  EXPECT_EQ(image.width, 144);
  EXPECT_NEAR(image.height, 107, 1);
  ASSERT_EQ(image.coverage.size(), static_cast<std::size_t>(image.width) * image.height);
  EXPECT_GT(inked(image), 1000);
  EXPECT_EQ(text.widthOf("100", score), image.width);
  EXPECT_FALSE(text.faceFor(score).empty());
}

TEST(GdiText, EmptyTextIsNoWidthAndOneLineHigh) {
  GdiText text;
  const scene::TextImage image = text.render("", {"Times New Roman", 96});
  EXPECT_EQ(image.width, 0);
  EXPECT_GT(image.height, 96);
}

TEST(GdiText, AMissingFaceGetsOneOfItsKind) {
  GdiText text;
  const scene::TextImage image = text.render("SPACE", {"No Such Face At All", 20});
  EXPECT_GT(image.width, 0);
  EXPECT_GT(inked(image), 10);
}

TEST(GdiText, LongMessagesWrapWithinTheWidth) {
  GdiText text;
  const scene::Font box{"sans-serif", 13};
  const std::string message =
      "Cannot open file \"C:\\Games\\roofjump\\data\\WALL2.bmp\". The system cannot find the "
      "file specified.";
  const scene::TextImage one = text.render("Stream read error.", box);
  const scene::TextImage wrapped = scene::renderWrapped(text, message, box, 200);
  EXPECT_LE(wrapped.width, 200 + one.height);  // a path may stand out a little
  EXPECT_GE(wrapped.height, 3 * one.height);
}

}  // namespace
