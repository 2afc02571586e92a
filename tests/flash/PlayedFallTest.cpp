// The fall as the player sees it, with the game's own pictures from the
// build: on a 60 Hz and a 144 Hz display through the core's frame pacer, and
// on a page at 60 animation frames a second, at ×1 and ×2.
#include "flash/PlayedFall.h"

#include <gtest/gtest.h>

#include <string>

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
