// The fall: 60 ticks past the wall, faster and faster, then the landing and
// the score.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameFixture.h"
#include "LargeAllocations.h"

namespace game_test {
namespace {

class FallTest : public GameTest {
 protected:
  // Charges `power` points at the edge and jumps; stops where the fall begins.
  void startFallWithPower(int power) {
    start();
    walkToEdge();
    jumpWithPower(power);
    flyOffTheRoof();
    ASSERT_EQ(h.form.Timer4.interval(), 300u);
  }
};

TEST_F(FallTest, SixtyTicksSpeedingUpFrom300To5MsLandAfter6800Ms) {
  startFallWithPower(0);
  std::vector<std::int64_t> gaps;
  std::int64_t last = kFallStartMs;
  int lastCountdown = h.form.ProgressBar1.position();
  while (h.form.ProgressBar1.position() > 0 && h.nowMs() < kFallStartMs + 10'000) {
    h.advance(1);
    if (h.form.ProgressBar1.position() != lastCountdown) {
      gaps.push_back(h.nowMs() - last);
      last = h.nowMs();
      lastCountdown = h.form.ProgressBar1.position();
    }
  }
  std::vector<std::int64_t> expected;
  for (std::int64_t interval : {300, 200, 100, 50, 25, 5}) {
    expected.insert(expected.end(), 10, interval);
  }
  EXPECT_EQ(gaps, expected);
  EXPECT_EQ(last - kFallStartMs, kFallMs);
  EXPECT_TRUE(h.form.Label4.visible());
}

// Every tick of the fall reads a wall picture again, into the memory the two
// loads before it took: once both walls have been shown the fall allocates
// nothing large, to the landing's street included. (A large block freed and
// allocated again on every tick is what made Windows' fall slow.)
TEST_F(FallTest, TicksAllocateNothingLargeOnceBothWallsWereShown) {
  // The game's own size, 640 x 480 at 24 bits: each file and each picture
  // is far past a large allocation.
  h.folder.write("WALL1.bmp", solidBitmap(scene::rgb(40, 40, 40), 640, 480));
  h.folder.write("WALL2.bmp", solidBitmap(scene::rgb(50, 50, 50), 640, 480));
  h.folder.write("STREET.bmp", solidBitmap(scene::rgb(60, 60, 60), 640, 480));
  startFallWithPower(0);
  h.advance(300);  // the first tick: the second wall, now both were shown
  ASSERT_EQ(shows(h.form.Image4), "WALL2.bmp");
  const std::size_t before = testing_support::largeAllocations();
  fallToStreet();
  EXPECT_EQ(shows(h.form.Image4), "STREET.bmp");
  EXPECT_EQ(testing_support::largeAllocations() - before, 0u);
}

TEST_F(FallTest, TheWallFramesAlternateFromTheFirstTick) {
  startFallWithPower(0);
  h.advance(300);
  EXPECT_EQ(shows(h.form.Image4), "WALL2.bmp");
  EXPECT_EQ(h.form.Label3.caption(), "2");
  h.advance(300);
  EXPECT_EQ(shows(h.form.Image4), "WALL1.bmp");
  EXPECT_EQ(h.form.Label3.caption(), "1");
  h.advance(300);
  EXPECT_EQ(shows(h.form.Image4), "WALL2.bmp");
}

TEST_F(FallTest, TheLandingShowsTheStreetPlaysTheThudStopsTheWindAndShowsTheScore) {
  startFallWithPower(37);
  h.sound.played.clear();
  h.advanceTo(kLandingMs - 1);
  EXPECT_FALSE(h.form.Label4.visible());
  fallToStreet();
  EXPECT_EQ(h.sound.played.back(), "DEATH.WAV");
  EXPECT_EQ(shows(h.form.Image4), "STREET.bmp");
  EXPECT_TRUE(h.form.Label4.visible());
  EXPECT_EQ(h.form.Label4.caption(), "037");
  EXPECT_EQ(h.form.Timer4.interval(), TForm1::kParkedMs);
  EXPECT_EQ(h.form.Timer5.interval(), TForm1::kParkedMs);
  EXPECT_EQ(h.form.Timer6.interval(), 1000u);
  EXPECT_EQ(h.form.ProgressBar1.position(), 0);
  // No wind in the street.
  h.sound.played.clear();
  h.advance(2900);
  EXPECT_TRUE(h.sound.played.empty());
}

TEST_F(FallTest, TheScoreBoxIsRedWithBlackDigitsAtItsCorner) {
  startFallWithPower(100);
  fallToStreet();
  const auto frame = h.frame();
  EXPECT_EQ(frame.at(264, 216), scene::rgb(255, 0, 0));
  const int digit = testing_support::BlockText::cellWidth(h.form.Label4.font());
  EXPECT_EQ(frame.at(264 + 3 * digit - 1, 216), scene::rgb(255, 0, 0));
  EXPECT_EQ(frame.at(264 + digit / 2, 216 + 50), scene::rgb(0, 0, 0));
}

TEST_F(FallTest, SpaceReleasesDuringTheFallRaiseTheScore) {
  startFallWithPower(10);
  h.advance(1000);
  tapSpaces(5);
  fallToStreet();
  EXPECT_EQ(h.form.Label4.caption(), "015");
}

TEST_F(FallTest, ASpaceReleaseAtAHundredLeavesTheJumpPromptOverTheWall) {
  startFallWithPower(100);
  h.advance(1000);
  h.tap(' ');
  EXPECT_TRUE(h.form.Image5.visible());
  EXPECT_EQ(shows(h.form.Image5), "JUMP.bmp");
  h.advance(2000);  // nothing hides it during the fall
  EXPECT_TRUE(h.form.Image5.visible());
}

TEST_F(FallTest, AJumpReleaseDuringTheFallRestartsTheJumpTimerWhoseTicksHideThePrompt) {
  startFallWithPower(100);
  h.advance(1000);
  h.release();  // the last character is still "j": the jump steps run again
  EXPECT_EQ(h.form.Timer3.interval(), kJumpStepMs);
  EXPECT_TRUE(h.form.Image5.visible());
  EXPECT_EQ(shows(h.form.Image5), "JUMP.bmp");
  h.advance(kJumpStepMs);
  EXPECT_FALSE(h.form.Image5.visible());
  EXPECT_EQ(at(h.form.Image3), (Pos{-100, 104}));  // no jump point: nothing moves
}

class ScoreTextTest : public ::testing::TestWithParam<int> {};

TEST_P(ScoreTextTest, ThePowerIsShownAsThreeDigits) {
  const int power = GetParam();
  const std::string text = scoreText(power);
  ASSERT_EQ(text.size(), 3u);
  EXPECT_EQ(std::stoi(text), power);
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

INSTANTIATE_TEST_SUITE_P(EveryPower, ScoreTextTest, ::testing::Range(0, 101));

struct LandingCase {
  int power;
  const char* shown;
};
void PrintTo(const LandingCase& c, std::ostream* os) {
  *os << "power " << c.power;
}

class LandingScoreTest : public FallTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingScoreTest, TheLandingWritesThePowerReachedAsTheScore) {
  startFallWithPower(GetParam().power);
  fallToStreet();
  EXPECT_EQ(h.form.Label4.caption(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Powers, LandingScoreTest,
                         ::testing::Values(LandingCase{0, "000"}, LandingCase{7, "007"},
                                           LandingCase{42, "042"}, LandingCase{99, "099"},
                                           LandingCase{100, "100"}, LandingCase{150, "100"}));

}  // namespace
}  // namespace game_test
