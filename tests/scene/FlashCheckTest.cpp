// The flash check's rules on small runs of frames: a region of the screen
// cycling through colours at a steady rate over a still black screen.
#include "scene/FlashCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using scene::Colour;
using scene::FlashCheck;
using scene::FlashResult;
using scene::rgb;

constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kRed = rgb(255, 0, 0);
// A grey as bright as kRed (relative luminance 0.212 against 0.213).
constexpr Colour kGreyAsRed = rgb(127, 127, 127);
constexpr Colour grey(int level) {
  return rgb(static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level),
             static_cast<std::uint8_t>(level));
}

// One field at ×1.
constexpr int kW = FlashCheck::kFieldWidthPx;
constexpr int kH = FlashCheck::kFieldHeightPx;

struct Sequence {
  int widthPx = kW;
  int heightPx = kH;
  scene::Rect region{0, 0, kW, kH};  // what changes; the rest stays black
  std::vector<Colour> cycle;         // its colours, one a change, round and round
  int changesPerSecond = 0;
  int seconds = 2;
  int scale = 1;
};

FlashResult check(const Sequence& run) {
  FlashCheck flash(run.widthPx, run.heightPx, {run.scale});
  std::vector<Colour> frame(static_cast<std::size_t>(run.widthPx) * run.heightPx, kBlack);
  const int changes = run.changesPerSecond * run.seconds;
  for (int k = 0; k <= changes; ++k) {
    const Colour c = run.cycle[k % run.cycle.size()];
    for (int y = run.region.top; y < run.region.bottom(); ++y) {
      for (int x = run.region.left; x < run.region.right(); ++x) {
        frame[static_cast<std::size_t>(y) * run.widthPx + x] = c;
      }
    }
    flash.add(frame, std::chrono::microseconds(std::int64_t{k} * 1'000'000 / run.changesPerSecond));
  }
  return flash.result(run.scale);
}

struct Case {
  const char* name;
  Sequence run;
  bool generalPasses;
  bool redPasses;
};

// A square of `side` px in the middle of the field.
constexpr scene::Rect square(int side) {
  return {(kW - side) / 2, (kH - side) / 2, side, side};
}

// clang-format off
const Case kCases[] = {
    // Black and white over the whole field: 10 flashes a second fail, 3 pass,
    // 3.5 (seven transitions) fail.
    {"WholeFieldAt10Hz",      {.cycle = {kBlack, kWhite}, .changesPerSecond = 20},         false, true},
    {"WholeFieldAt3Hz",       {.cycle = {kBlack, kWhite}, .changesPerSecond = 6},          true,  true},
    {"WholeFieldAt3AndAHalf", {.cycle = {kBlack, kWhite}, .changesPerSecond = 7},          false, true},
    // Under a quarter of the field flashing passes however fast; over it fails.
    {"SquareUnderAQuarter",   {.region = square(140), .cycle = {kBlack, kWhite}, .changesPerSecond = 20}, true,  true},
    {"SquareOverAQuarter",    {.region = square(160), .cycle = {kBlack, kWhite}, .changesPerSecond = 20}, false, true},
    // A game smaller than a field flashes over its share of the field only.
    {"SmallGame",             {.widthPx = 150, .heightPx = 140, .region = {0, 0, 150, 140},
                               .cycle = {kBlack, kWhite}, .changesPerSecond = 20},        true,  true},
    // Saturated red against a grey as bright: no general flash, a red one.
    {"RedAgainstGrey",        {.cycle = {kRed, kGreyAsRed}, .changesPerSecond = 20},       true,  false},
    {"RedAgainstBlack",       {.cycle = {kRed, kBlack}, .changesPerSecond = 20},           false, false},
    // Amber is not a saturated red (R / (R + G + B) is 0.69), against a grey
    // as bright.
    {"AmberAgainstGrey",      {.cycle = {rgb(255, 180, 0), grey(194)}, .changesPerSecond = 20}, true, true},
    // Changes of luminance under 0.1 (0.216 and 0.279), and changes whose
    // darker state is above 0.8 (0.83 and 1), are no flash.
    {"UnderATenth",           {.cycle = {grey(0x80), grey(0x90)}, .changesPerSecond = 20}, true,  true},
    {"DarkerAbove0Point8",    {.cycle = {grey(235), kWhite}, .changesPerSecond = 20},      true,  true},
    // Small steps (each under 0.1) up and down between 0.021 and 0.127: the
    // peaks and valleys make the flash, five a second.
    {"RampUpAndDown",         {.cycle = {grey(40), grey(60), grey(80), grey(100), grey(80), grey(60)},
                               .changesPerSecond = 30},                                    false, true},
};
// clang-format on

class FlashRules : public ::testing::TestWithParam<Case> {};

TEST_P(FlashRules, PassesOrFails) {
  const Case& c = GetParam();
  const FlashResult r = check(c.run);
  EXPECT_EQ(r.general.passes(), c.generalPasses) << r.general.mostTransitionsPerSecond;
  EXPECT_EQ(r.red.passes(), c.redPasses) << r.red.mostTransitionsPerSecond;
  EXPECT_EQ(r.passes(), c.generalPasses && c.redPasses);
}

INSTANTIATE_TEST_SUITE_P(Runs, FlashRules, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FlashCheck, FiguresOfAWholeFieldFlashing) {
  const FlashResult r = check({.cycle = {kBlack, kWhite}, .changesPerSecond = 20});
  EXPECT_EQ(r.general.mostTransitionsPerSecond, 20);
  EXPECT_DOUBLE_EQ(r.general.flashesPerSecond(), 10);
  EXPECT_DOUBLE_EQ(r.general.worstShare, 1.0);
  EXPECT_DOUBLE_EQ(r.general.flashingShare, 1.0);
  EXPECT_EQ(r.red.mostTransitionsPerSecond, 0);
}

TEST(FlashCheck, ShareOfASquare) {
  const FlashResult r =
      check({.region = square(100), .cycle = {kBlack, kWhite}, .changesPerSecond = 2});
  EXPECT_NEAR(r.general.worstShare, 100.0 * 100 / (kW * kH), 1e-9);
  EXPECT_EQ(r.general.mostTransitionsPerSecond, 0) << "under a quarter, nothing counted";
}

// A change over the whole screen once (a new backdrop), then a small square
// flashing: the one change is the largest at once, the square what kept
// flashing.
TEST(FlashCheck, AChangeOnceIsNoFlash) {
  FlashCheck flash(kW, kH, {1});
  std::vector<Colour> frame(static_cast<std::size_t>(kW) * kH, kBlack);
  flash.add(frame, scene::Time(0));
  std::fill(frame.begin(), frame.end(), kWhite);
  flash.add(frame, std::chrono::milliseconds(50));
  const scene::Rect sq = square(100);
  for (int k = 1; k <= 20; ++k) {
    for (int y = sq.top; y < sq.bottom(); ++y) {
      for (int x = sq.left; x < sq.right(); ++x) {
        frame[static_cast<std::size_t>(y) * kW + x] = k % 2 == 1 ? kBlack : kWhite;
      }
    }
    flash.add(frame, std::chrono::milliseconds(50 + 50 * k));
  }
  const FlashResult r = flash.result(1);
  EXPECT_TRUE(r.passes());
  EXPECT_EQ(r.general.mostTransitionsPerSecond, 1);
  EXPECT_DOUBLE_EQ(r.general.worstShare, 1.0);
  EXPECT_EQ(r.general.worstShareAt, std::chrono::milliseconds(50));
  EXPECT_NEAR(r.general.flashingShare, 100.0 * 100 / (kW * kH), 1e-6);
}

// At ×2 each pixel of the game is four of the screen: a square that is a
// ninth of a field at ×1 is nearly half of one at ×2.
TEST(FlashCheck, TwiceTheScaleMakesASmallRegionCount) {
  Sequence run{.region = square(100), .cycle = {kBlack, kWhite}, .changesPerSecond = 20};
  EXPECT_TRUE(check(run).passes());
  run.scale = 2;
  const FlashResult r = check(run);
  EXPECT_FALSE(r.general.passes());
  EXPECT_NEAR(r.general.worstShare, 4.0 * 100 * 100 / (kW * kH), 1e-9);
}

// The flashing field is found wherever it lies, to the frame's far corner.
TEST(FlashCheck, FieldInTheFarCornerOfALargeFrame) {
  Sequence run{.widthPx = 700, .heightPx = 500, .cycle = {kBlack, kWhite}, .changesPerSecond = 20};
  run.region = {700 - 180, 500 - 150, 180, 150};  // 31 % of a field, in the corner
  const FlashResult r = check(run);
  EXPECT_FALSE(r.general.passes());
  EXPECT_NEAR(r.general.worstShare, 180.0 * 150 / (kW * kH), 1e-9);
}

// Flashing spread out in time: the two halves of a field each flash three
// times a second, one after the other. Each pixel flashes three times a
// second, but the field twice as often: it fails.
TEST(FlashCheck, FlashesOfTwoHalvesOfAFieldAddUp) {
  FlashCheck flash(kW, kH, {1});
  std::vector<Colour> frame(static_cast<std::size_t>(kW) * kH, kBlack);
  for (int k = 0; k <= 24; ++k) {
    const Colour c = (k / 2) % 2 == 0 ? kBlack : kWhite;
    const int from = k % 2 == 0 ? 0 : kW * kH / 2;
    std::fill(frame.begin() + from, frame.begin() + from + kW * kH / 2, c);
    flash.add(frame, std::chrono::microseconds(std::int64_t{k} * 1'000'000 / 12));
  }
  const FlashResult r = flash.result(1);
  EXPECT_EQ(r.general.mostTransitionsPerSecond, 12);
  EXPECT_NEAR(r.general.worstShare, 0.5, 1e-9);
  EXPECT_FALSE(r.passes());
}

TEST(FlashCheck, SaysWhetherAFrameChanged) {
  FlashCheck flash(4, 3, {1});
  std::vector<Colour> frame(12, kBlack);
  EXPECT_TRUE(flash.add(frame, std::chrono::milliseconds(0)));
  EXPECT_FALSE(flash.add(frame, std::chrono::milliseconds(16)));
  frame[11] = kWhite;
  EXPECT_TRUE(flash.add(frame, std::chrono::milliseconds(33)));
}

TEST(FlashCheck, RefusesWhatItCannotCheck) {
  EXPECT_THROW(FlashCheck(0, 10, {1}), std::invalid_argument);
  EXPECT_THROW(FlashCheck(10, 10, {0}), std::invalid_argument);
  FlashCheck flash(4, 3, {1});
  EXPECT_THROW(flash.add(std::vector<Colour>(11), scene::Time(0)), std::invalid_argument);
  EXPECT_THROW((void)flash.result(2), std::invalid_argument);
}

TEST(FlashCheck, RelativeLuminance) {
  EXPECT_DOUBLE_EQ(scene::relativeLuminance(kBlack), 0);
  EXPECT_NEAR(scene::relativeLuminance(kWhite), 1, 1e-12);
  EXPECT_NEAR(scene::relativeLuminance(kRed), 0.2126, 1e-12);
  // The lit glass and the brick of the game's wall.
  EXPECT_NEAR(scene::relativeLuminance(rgb(0xFF, 0xD9, 0x8A)), 0.73, 0.01);
  EXPECT_NEAR(scene::relativeLuminance(rgb(0x4E, 0x32, 0x42)), 0.04, 0.01);
}

}  // namespace
