// The fall as the player sees it, with the game's own pictures from the
// build: on a 60 Hz and a 144 Hz display through the core's frame pacer, and
// on a page at 60 animation frames a second, at ×1 and ×2.
#include "flash/PlayedFall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using platform::null::HeadlessPacing;

struct Pacing {
  const char* name;
  HeadlessPacing pacing;
};

// clang-format off
const Pacing kPacings[] = {
    {"Display60Hz",  {HeadlessPacing::By::Display, 60}},
    {"Display144Hz", {HeadlessPacing::By::Display, 144}},
    {"Page60Hz",     {HeadlessPacing::By::AnimationFrames, 60}},
};
// clang-format on

class GameFall : public ::testing::TestWithParam<Pacing> {};

// The game's own walls, as the display shows their swaps: no flash at
// either scale, whatever the pacing.
TEST_P(GameFall, DoesNotFlash) {
  const flash::PlayedFall fall = flash::playFall(ROOFJUMP_ASSETS_DIR, GetParam().pacing);
  EXPECT_EQ(fall.firstError, "");
  EXPECT_TRUE(fall.atX1.passes()) << "x1 " << flash::describe(fall.atX1);
  EXPECT_TRUE(fall.atX2.passes()) << "x2 " << flash::describe(fall.atX2);
}

// With reduced motion the game's own fall is calmer still: no second of it
// (from its first wall to the street) shows more than six changes.
TEST_P(GameFall, CalmShowsNoMoreThanSixChangesInAnySecond) {
  const flash::PlayedFall fall =
      flash::playFall(ROOFJUMP_ASSETS_DIR, GetParam().pacing, /*reducedMotion=*/true);
  EXPECT_EQ(fall.firstError, "");
  EXPECT_TRUE(fall.atX1.passes()) << "x1 " << flash::describe(fall.atX1);
  EXPECT_TRUE(fall.atX2.passes()) << "x2 " << flash::describe(fall.atX2);
  const scene::Time fallStart = fall.landedAt - std::chrono::milliseconds(6800);
  std::vector<scene::Time> inFall;
  std::copy_if(fall.changes.begin(), fall.changes.end(), std::back_inserter(inFall),
               [&](scene::Time t) {
                 return t >= fallStart && t <= fall.landedAt + std::chrono::milliseconds(100);
               });
  ASSERT_GE(inFall.size(), 8u) << "the walls still take turns";
  for (auto from = inFall.begin(); from != inFall.end(); ++from) {
    const auto to = std::lower_bound(from, inFall.end(), *from + std::chrono::seconds(1));
    EXPECT_LE(to - from, 6) << "from " << (*from - fallStart).count() << " us into the fall";
  }
}

INSTANTIATE_TEST_SUITE_P(Pacings, GameFall, ::testing::ValuesIn(kPacings),
                         [](const auto& param) { return std::string(param.param.name); });

// The fall still speeds up for the eye: its last second shows at least 20
// changes at 60 Hz.
TEST(GameFall, LastSecondShowsItsSpeed) {
  const flash::PlayedFall fall =
      flash::playFall(ROOFJUMP_ASSETS_DIR, {HeadlessPacing::By::Display, 60});
  EXPECT_EQ(fall.firstError, "");
  EXPECT_GE(fall.changesInLastSecond(), 20);
}

}  // namespace
