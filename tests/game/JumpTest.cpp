// The jump arc: seven points 250 ms apart, found by the body's exact position,
// and the switch to the fall.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace game_test {
namespace {

struct ArcPoint {
  int tick;
  Pos body;
  Pos image1;
  Pos image2;
};
void PrintTo(const ArcPoint& p, std::ostream* os) {
  *os << "tick " << p.tick;
}

class ArcTest : public GameTest, public ::testing::WithParamInterface<ArcPoint> {};

TEST_P(ArcTest, TheBodyMovesToTheNextPointAndTheLegsFollow) {
  start();
  walkToEdge();
  jump();
  const ArcPoint& p = GetParam();
  h.advanceTo(kJumpMs + p.tick * kJumpStepMs);
  EXPECT_EQ(at(h.form.Image3), p.body);
  EXPECT_EQ(at(h.form.Image1), p.image1);
  EXPECT_EQ(at(h.form.Image2), p.image2);
  EXPECT_TRUE(h.form.Image3.visible());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Points, ArcTest, ::testing::Values(
    //       tick  body        Image1      Image2
    ArcPoint{0,    {180, 104}, {230, 248}, {190, 248}},
    ArcPoint{1,    {180, 112}, {230, 248}, {190, 248}},  // crouch
    ArcPoint{2,    {228, 48},  {278, 192}, {238, 192}},
    ArcPoint{3,    {284, 24},  {334, 168}, {294, 168}},
    ArcPoint{4,    {340, 80},  {390, 224}, {350, 224}},
    ArcPoint{5,    {380, 160}, {430, 304}, {390, 304}},
    ArcPoint{6,    {420, 240}, {470, 384}, {430, 384}},
    ArcPoint{7,    {460, 320}, {510, 464}, {470, 464}}));
// clang-format on

TEST_F(GameTest, TheEighthJumpTickEndsTheArcAndStartsTheFall) {
  start();
  walkToEdge();
  jump();
  h.advanceTo(kFallStartMs - 1);
  EXPECT_EQ(shows(h.form.Image4), "ROOF.bmp");
  flyOffTheRoof();
  EXPECT_EQ(h.form.Timer3.interval(), TForm1::kParkedMs);
  EXPECT_EQ(h.form.ProgressBar1.position(), 60);
  EXPECT_EQ(h.form.Timer4.interval(), 300u);
  EXPECT_FALSE(h.form.Image1.visible());
  EXPECT_FALSE(h.form.Image2.visible());
  EXPECT_FALSE(h.form.Image3.visible());
  EXPECT_EQ(at(h.form.Image3), (Pos{-100, 104}));
  EXPECT_EQ(at(h.form.Image1), (Pos{510, 464}));  // the legs stay, hidden
  EXPECT_EQ(shows(h.form.Image4), "WALL1.bmp");
  EXPECT_EQ(h.form.Label3.caption(), "1");
}

TEST_F(GameTest, AJumpKeyDuringTheWalkWaitsForTheEdgeWithThePowerFrozen) {
  start();
  h.advanceTo(1100);
  jumpWithPower(9);  // drained to 0 by the walk so far, so 9 now
  h.advanceTo(kEdgeMs - 1);
  EXPECT_EQ(h.form.Image3.left(), 145);  // the walk goes on; the jump ticks wait
  EXPECT_EQ(power(), 9);
  h.advanceTo(kEdgeMs);
  EXPECT_EQ(at(h.form.Image3), (Pos{180, 104}));
  EXPECT_TRUE(h.form.Image5.visible());
  h.advanceTo(1100 + 12 * kJumpStepMs);  // the first jump tick after the last step crouches
  EXPECT_EQ(at(h.form.Image3), (Pos{180, 112}));
  EXPECT_FALSE(h.form.Image5.visible());
}

TEST_F(GameTest, MoreJumpKeysDuringTheArcReplayTheSoundButKeepThePace) {
  start();
  walkToEdge();
  jump();
  h.advanceTo(kJumpMs + 100);
  h.tap('k');
  h.advanceTo(kJumpMs + kJumpStepMs);
  EXPECT_EQ(at(h.form.Image3), (Pos{180, 112}));
  EXPECT_EQ(std::count(h.sound.played.begin(), h.sound.played.end(), "JUMP.WAV"), 2);
}

TEST_F(GameTest, ABodyOffEveryJumpPointOnlyHidesThePrompt) {
  start();
  h.advanceTo(kEdgeMs);
  h.form.Timer1Timer();  // one walk step too many, as after half an hour
  EXPECT_EQ(at(h.form.Image3), (Pos{215, 94}));
  jump();
  h.advance(10'000);
  EXPECT_EQ(at(h.form.Image3), (Pos{215, 94}));
  EXPECT_FALSE(h.form.Image5.visible());
  EXPECT_EQ(h.form.Timer4.interval(), TForm1::kParkedMs);
}

}  // namespace
}  // namespace game_test
