// The walk-in: eight steps of 500 ms to the roof's edge, and the wind.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace game_test {
namespace {

// Expected positions after `tick` walk steps; each tick moves one leg image by 70 and the body by
// 35 across, its top alternating 104 and 94.
struct WalkStep {
  int tick;
  int image1Left;
  int image2Left;
  Pos body;
};
// Names a failing case by its tick alone, so the messages read "tick 3" rather than raw bytes.
void PrintTo(const WalkStep& s, std::ostream* os) {
  *os << "tick " << s.tick;
}

class WalkTest : public GameTest, public ::testing::WithParamInterface<WalkStep> {};

TEST_P(WalkTest, EachTickStepsTheLegBehindAndBobsTheBody) {
  start();
  const WalkStep& s = GetParam();
  // Timers fire at their exact due time, so this lands just after the tick being checked.
  h.advanceTo(s.tick * kWalkStepMs);
  EXPECT_EQ(h.form.Image1.left(), s.image1Left);
  EXPECT_EQ(h.form.Image2.left(), s.image2Left);
  EXPECT_EQ(h.form.Image1.top(), 248);
  EXPECT_EQ(h.form.Image2.top(), 248);
  EXPECT_EQ(at(h.form.Image3), s.body);
  // The prompt appears with the last step only.
  EXPECT_EQ(h.form.Image5.visible(), s.tick == 8);
  // The walk timer keeps 500 ms through the seventh step and is parked by the eighth.
  EXPECT_EQ(h.form.Timer1.interval(), s.tick == 8 ? TForm1::kWalkParkedMs : 500u);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, WalkTest,
    ::testing::Values(WalkStep{0, -50, -90, {-100, 104}}, WalkStep{1, -50, -20, {-65, 94}},
                      WalkStep{2, 20, -20, {-30, 104}}, WalkStep{3, 20, 50, {5, 94}},
                      WalkStep{4, 90, 50, {40, 104}}, WalkStep{5, 90, 120, {75, 94}},
                      WalkStep{6, 160, 120, {110, 104}}, WalkStep{7, 160, 190, {145, 94}},
                      WalkStep{8, 230, 190, {180, 104}}));

TEST_F(GameTest, ThePromptShowsExactlyFourSecondsAfterTheStartAndTheWalkStops) {
  start();
  h.advanceTo(kEdgeMs - 1);
  EXPECT_FALSE(h.form.Image5.visible());
  h.advanceTo(kEdgeMs);
  EXPECT_TRUE(h.form.Image5.visible());
  EXPECT_EQ(shows(h.form.Image5), "SPACE.bmp");
  h.advance(60'000);
  // A minute later the body still stands at the eighth step's position, so the parked timer never
  // stepped again.
  EXPECT_EQ(at(h.form.Image3), (Pos{180, 104}));
  EXPECT_TRUE(h.form.Image5.visible());
}

TEST_F(GameTest, TheWindBlowsAtStartUpAndEveryTwoSeconds) {
  start();
  h.advanceTo(9999);
  EXPECT_EQ(h.sound.played, std::vector<std::string>(5, "WIND.WAV"));  // 0, 2, 4, 6, 8 s
}

}  // namespace
}  // namespace game_test
