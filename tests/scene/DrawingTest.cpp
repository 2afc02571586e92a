// Pixels of the composed frame: each drawing rule on a small fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "Harness.h"
#include "TestForm.h"

namespace testing_support {
namespace {

using scene::Colour;
using scene::Picture;
using scene::Rect;
using scene::rgb;

constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 255);
constexpr Colour kMagenta = rgb(255, 0, 255);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kWhite = rgb(255, 255, 255);

// A picture whose every pixel says where it is: red = column, green = row.
Picture gradient(int width, int height) {
  Picture p{width, height, {}, 0};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      p.pixels.push_back(rgb(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7));
    }
  }
  p.keyColour = p.pixels.back();
  return p;
}

Picture solid(int width, int height, Colour c) {
  return Picture{width, height, std::vector<Colour>(static_cast<std::size_t>(width) * height, c),
                 c};
}

class DrawingTest : public ::testing::Test {
 protected:
  scene::PictureElement& image(Rect box, Picture picture, bool visible = true) {
    auto& e = h.form.add<scene::PictureElement>("Image", box, visible);
    e.setPicture(std::move(picture));
    return e;
  }
  Harness<TestForm> h;
};

TEST_F(DrawingTest, AnEmptyWindowShowsTheButtonFace) {
  auto f = h.frame();
  EXPECT_EQ(f.width(), 639);
  EXPECT_EQ(f.height(), 475);
  EXPECT_EQ(f.at(0, 0), kButtonFace);
  EXPECT_EQ(f.at(638, 474), kButtonFace);
}

TEST_F(DrawingTest, APictureDrawsAtItsOwnSizeCutToItsBox) {
  image(Rect{10, 20, 3, 2}, gradient(5, 5));
  auto f = h.frame();
  EXPECT_EQ(f.at(10, 20), rgb(0, 0, 7));
  EXPECT_EQ(f.at(12, 21), rgb(2, 1, 7));
  EXPECT_EQ(f.at(13, 20), kButtonFace);  // beyond the box's width
  EXPECT_EQ(f.at(10, 22), kButtonFace);  // beyond its height
}

TEST_F(DrawingTest, APictureSmallerThanItsBoxLeavesTheRestToWhatIsBeneath) {
  image(Rect{0, 0, 20, 20}, solid(20, 20, kBlue));
  image(Rect{0, 0, 10, 10}, solid(4, 4, kRed));
  auto f = h.frame();
  EXPECT_EQ(f.at(3, 3), kRed);
  EXPECT_EQ(f.at(4, 3), kBlue);
  EXPECT_EQ(f.at(9, 9), kBlue);
}

TEST_F(DrawingTest, ThePictureIsCutAtTheWindowEdgesOnEverySide) {
  image(Rect{-2, -3, 10, 10}, gradient(10, 10));
  image(Rect{636, 473, 10, 10}, gradient(10, 10));
  image(Rect{0, 0, 641, 481}, solid(641, 481, kBlue), false);  // hidden, must not matter
  auto f = h.frame();
  EXPECT_EQ(f.at(0, 0), rgb(2, 3, 7));
  EXPECT_EQ(f.at(638, 474), rgb(2, 1, 7));
}

TEST_F(DrawingTest, ABackdropLargerThanTheWindowFillsIt) {
  image(Rect{0, 0, 641, 481}, solid(641, 481, kBlue));
  auto f = h.frame();
  for (Colour c : f.pixels()) {
    ASSERT_EQ(c, kBlue);
  }
}

TEST_F(DrawingTest, ATransparentPictureLeavesOutItsKeyColour) {
  image(Rect{0, 0, 4, 1}, solid(4, 1, kBlue));
  Picture sprite{4, 1, {kMagenta, kRed, kMagenta, kWhite}, kMagenta};
  auto& e = image(Rect{0, 0, 4, 1}, sprite);
  EXPECT_EQ(h.frame().at(0, 0), kMagenta);  // opaque until marked

  e.setTransparent(true);
  auto f = h.frame();
  EXPECT_EQ(f.at(0, 0), kBlue);
  EXPECT_EQ(f.at(1, 0), kRed);
  EXPECT_EQ(f.at(2, 0), kBlue);
  EXPECT_EQ(f.at(3, 0), kWhite);

  // A later picture with another key colour changes what is see-through.
  sprite.keyColour = kWhite;
  e.setPicture(sprite);
  f = h.frame();
  EXPECT_EQ(f.at(0, 0), kMagenta);
  EXPECT_EQ(f.at(3, 0), kBlue);
}

TEST_F(DrawingTest, LaterElementsDrawOverEarlierOnesAndHiddenOnesNotAtAll) {
  image(Rect{0, 0, 2, 2}, solid(2, 2, kBlue));
  auto& top = image(Rect{1, 1, 2, 2}, solid(2, 2, kRed));
  auto f = h.frame();
  EXPECT_EQ(f.at(0, 0), kBlue);
  EXPECT_EQ(f.at(1, 1), kRed);
  top.hide();
  EXPECT_EQ(h.frame().at(1, 1), kBlue);
}

TEST_F(DrawingTest, AWideTransparentPictureLeavesOutEveryKeyPixel) {
  // Wider than a few pixels and of an odd width, with the key colour scattered,
  // so that every way through the blend is taken.
  constexpr int kWidth = 37;
  Picture sprite{kWidth, 3, {}, kMagenta};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      sprite.pixels.push_back((x * 7 + y) % 3 == 0 ? kMagenta
                                                   : rgb(static_cast<std::uint8_t>(x), 9, 9));
    }
  }
  image(Rect{0, 0, 64, 8}, solid(64, 8, kBlue));
  image(Rect{5, 2, kWidth, 3}, sprite).setTransparent(true);
  const auto f = h.frame();
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Colour want = (x * 7 + y) % 3 == 0 ? kBlue : rgb(static_cast<std::uint8_t>(x), 9, 9);
      ASSERT_EQ(f.at(5 + x, 2 + y), want) << "at " << x << ", " << y;
    }
    EXPECT_EQ(f.at(4, 2 + y), kBlue);
    EXPECT_EQ(f.at(5 + kWidth, 2 + y), kBlue);
  }
}

// A backdrop that covers the whole window hides the background and what lies
// beneath it; when it stops covering it, they must show again, also in a frame
// that is drawn over the previous one, as the desktop does.
struct UncoverCase {
  const char* name;
  void (*change)(scene::PictureElement& backdrop);
  Colour atTopLeft;  // what (0, 0) shows afterwards
};
void PrintTo(const UncoverCase& c, std::ostream* os) {
  *os << c.name;
}

class UncoveringTest : public DrawingTest, public ::testing::WithParamInterface<UncoverCase> {};

TEST_P(UncoveringTest, WhatTheBackdropNoLongerCoversShowsAgain) {
  image(Rect{0, 0, 2, 2}, solid(2, 2, kRed));  // beneath the backdrop
  auto& backdrop = image(Rect{0, 0, 641, 481}, solid(641, 481, kBlue));
  backdrop.setTransparent(false);
  scene::Framebuffer frame = scene::makeFramebuffer(h.form);
  scene::compose(h.form, h.text, frame);
  ASSERT_EQ(frame.at(0, 0), kBlue);
  ASSERT_EQ(frame.at(638, 474), kBlue);

  GetParam().change(backdrop);
  scene::compose(h.form, h.text, frame);
  EXPECT_EQ(frame.at(0, 0), GetParam().atTopLeft);
  EXPECT_EQ(frame.at(638, 474), h.frame().at(638, 474));  // same as drawn afresh
  EXPECT_EQ(frame.pixels(), h.frame().pixels());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UncoveringTest,
    ::testing::Values(
        UncoverCase{"hidden", [](scene::PictureElement& b) { b.hide(); }, kRed},
        UncoverCase{"moved right", [](scene::PictureElement& b) { b.setLeft(1); }, kRed},
        UncoverCase{"moved up", [](scene::PictureElement& b) { b.setTop(-1); }, kBlue},
        UncoverCase{"made transparent", [](scene::PictureElement& b) { b.setTransparent(true); },
                    kRed},
        UncoverCase{"a smaller picture",
                    [](scene::PictureElement& b) { b.setPicture(solid(639, 474, kBlue)); }, kBlue},
        UncoverCase{"an empty picture", [](scene::PictureElement& b) { b.setPicture(Picture{}); },
                    kRed}),
    [](const auto& param) {
      std::string name = param.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

struct GaugeCase {
  int value;
  int barPx;  // width of the black bar inside the meter
};
void PrintTo(const GaugeCase& c, std::ostream* os) {
  *os << "value " << c.value;
}

class GaugeDrawingTest : public ::testing::TestWithParam<GaugeCase> {};

TEST_P(GaugeDrawingTest, BorderInsideAndBar) {
  Harness<TestForm> h;
  auto& gauge = h.form.add<scene::BarGauge>("Gauge1", Rect{480, 8, 153, 17}, true);
  gauge.setValue(GetParam().value);
  auto f = h.frame();
  // The one-pixel border, all round.
  for (int x = 480; x < 633; ++x) {
    ASSERT_EQ(f.at(x, 8), kBlack);
    ASSERT_EQ(f.at(x, 24), kBlack);
  }
  EXPECT_EQ(f.at(480, 16), kBlack);
  EXPECT_EQ(f.at(632, 16), kBlack);
  EXPECT_EQ(f.at(633, 16), kButtonFace);
  // The inside is 151 x 15: bar from the left, white after it.
  int bar = 0;
  while (bar < 151 && f.at(481 + bar, 16) == kBlack) {
    ++bar;
  }
  EXPECT_EQ(bar, GetParam().barPx);
  if (bar < 151) {
    EXPECT_EQ(f.at(481 + bar, 9), kWhite);
    EXPECT_EQ(f.at(631, 23), kWhite);
  }
  EXPECT_EQ(f.at(481, 9), bar > 0 ? kBlack : kWhite);
  EXPECT_EQ(f.at(481, 23), bar > 0 ? kBlack : kWhite);
}

INSTANTIATE_TEST_SUITE_P(Values, GaugeDrawingTest,
                         ::testing::Values(GaugeCase{0, 0}, GaugeCase{1, 0}, GaugeCase{2, 2},
                                           GaugeCase{50, 75}, GaugeCase{99, 149},
                                           GaugeCase{100, 151}));

TEST_F(DrawingTest, ALabelIsSizedToItsTextAndGrowsRightFromItsCorner) {
  scene::Font big{"Times New Roman", 96};
  auto& label = h.form.add<scene::TextLabel>("Label4", 264, 216, "0", big, kBlack, kRed, true);
  const int cell = BlockText::cellWidth(big);
  const int line = BlockText::lineHeight(big);

  auto f = h.frame();
  EXPECT_EQ(f.at(264, 216), kRed);
  EXPECT_EQ(f.at(264 + cell - 1, 216 + line - 1), kRed);
  EXPECT_EQ(f.at(264 + cell, 216), kButtonFace);
  EXPECT_EQ(f.at(264, 216 + line), kButtonFace);
  EXPECT_EQ(f.at(264 + cell / 2, 216 + line / 2), kBlack);  // ink

  label.setCaption("100");
  f = h.frame();
  EXPECT_EQ(f.at(264, 216), kRed);
  EXPECT_EQ(f.at(264 + 3 * cell - 1, 216), kRed);
  EXPECT_EQ(f.at(264 + 3 * cell, 216), kButtonFace);
  EXPECT_EQ(f.at(263, 216), kButtonFace);
}

// Anti-aliased text: each channel of a label's background goes towards the
// ink in proportion to the ink's coverage out of 255, rounded to the nearest
// value. Worked out by hand for ink (10, 101, 200) on (250, 40, 0), whose
// channels all differ, so that a channel mixed with the wrong one shows.
struct InkCase {
  std::uint8_t coverage;
  Colour shown;
};
// clang-format off
constexpr InkCase kInkCases[] = {
    {0,   rgb(250, 40, 0)},    // no ink: the background as it is
    {1,   rgb(249, 40, 1)},
    {64,  rgb(190, 55, 50)},   // red 189.76 rounds up, blue 50.20 down
    {128, rgb(130, 71, 100)},
    {191, rgb(70, 86, 150)},
    {232, rgb(32, 95, 182)},   // green 95.498, just short of a half: down
    {254, rgb(11, 101, 199)},  // green 100.76 rounds up, blue 199.22 down
    {255, rgb(10, 101, 200)},  // full ink
};
// clang-format on

TEST_F(DrawingTest, ALabelMixesPartlyCoveredInkWithItsBackgroundRoundedToTheNearest) {
  std::vector<std::uint8_t> levels;
  for (const InkCase& c : kInkCases) {
    levels.push_back(c.coverage);
  }
  const ShadedText shaded(levels);
  const scene::Font font{"Times New Roman", 16};
  image(Rect{0, 0, 60, 60}, solid(60, 60, rgb(0, 255, 0)));  // beneath the label
  h.form.add<scene::TextLabel>("Label", 20, 30, "ab", font, rgb(10, 101, 200), rgb(250, 40, 0),
                               true);
  scene::Framebuffer frame = scene::makeFramebuffer(h.form);
  scene::compose(h.form, shaded, frame);

  const int width = 2 * BlockText::cellWidth(font);
  const int height = BlockText::lineHeight(font);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t coverage = shaded.coverageAt(x, y);
      const auto c = std::find_if(std::begin(kInkCases), std::end(kInkCases),
                                  [&](const InkCase& k) { return k.coverage == coverage; });
      ASSERT_EQ(frame.at(20 + x, 30 + y), c->shown)
          << "coverage " << int{coverage} << " at " << x << ", " << y;
    }
  }
  // Around the label, the picture beneath.
  EXPECT_EQ(frame.at(19, 30), rgb(0, 255, 0));
  EXPECT_EQ(frame.at(20 + width, 30), rgb(0, 255, 0));
  EXPECT_EQ(frame.at(20, 30 + height), rgb(0, 255, 0));
}

TEST_F(DrawingTest, ElementsBeyondTheClientAreaNeverReachAPixel) {
  h.form.add<scene::TextLabel>("Label1", 672, 72, "SPACE", scene::Font{"MS Sans Serif", 11}, kBlack,
                               kRed, true);
  auto& bar = h.form.add<scene::ProgressBar>("ProgressBar1", Rect{648, 168, 73, 17}, 0, 60);
  bar.setPosition(60);
  auto f = h.frame();
  for (Colour c : f.pixels()) {
    ASSERT_EQ(c, kButtonFace);
  }
}

}  // namespace
}  // namespace testing_support
