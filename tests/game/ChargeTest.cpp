// Charging: space releases fill the meter, the drain empties it, and any other
// typed character makes the next release a jump.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace game_test {
namespace {

class ChargeTest : public GameTest {
 protected:
  void SetUp() override {
    start();
    walkToEdge();
    h.sound.played.clear();
  }
  bool jumped() const { return h.form.Timer3.interval() == kJumpStepMs; }
};

TEST_F(ChargeTest, EachSpaceReleaseAddsOneAndTheDrainTakesFourASecond) {
  tapSpaces(30);
  EXPECT_EQ(power(), 30);
  EXPECT_FALSE(jumped());
  h.advance(1000);
  EXPECT_EQ(power(), 26);
  h.advance(10'000);
  EXPECT_EQ(power(), 0);  // and no further
}

TEST_F(ChargeTest, HoldingTheSpaceBarAddsOnePointAtItsRelease) {
  for (int i = 0; i < 20; ++i) {
    h.type(' ');  // the key repeats while held
  }
  h.release();
  EXPECT_EQ(power(), 1);
}

TEST_F(ChargeTest, TheMeterStopsAtAHundredAndShowsTheJumpPromptAtEveryRelease) {
  tapSpaces(99);
  EXPECT_FALSE(h.form.Image5.visible());
  h.tap(' ');
  EXPECT_EQ(power(), 100);
  EXPECT_TRUE(h.form.Image5.visible());
  EXPECT_EQ(shows(h.form.Image5), "JUMP.bmp");
  h.type(' ');  // a typed character hides the prompt ...
  EXPECT_FALSE(h.form.Image5.visible());
  h.release();  // ... and a release at 100 shows it again
  EXPECT_EQ(power(), 100);
  EXPECT_TRUE(h.form.Image5.visible());
  h.advance(250);
  h.release();  // 99 after the drain: one more space release fills it again
  EXPECT_EQ(power(), 100);
  EXPECT_TRUE(h.form.Image5.visible());
}

TEST_F(ChargeTest, KeysThatTypeNothingAfterASpaceEachAddOne) {
  h.tap(' ');
  h.release();  // shift, an arrow, tab, an Alt shortcut: releases only
  h.release();
  EXPECT_EQ(power(), 3);
  EXPECT_FALSE(jumped());
}

TEST_F(ChargeTest, AReleaseAfterAnyOtherCharacterJumps) {
  jumpWithPower(12);
  EXPECT_TRUE(jumped());
  EXPECT_EQ(h.sound.played, std::vector<std::string>{"JUMP.WAV"});
  EXPECT_EQ(h.form.Timer2.interval(), TForm1::kParkedMs);
  EXPECT_FALSE(h.form.Gauge1.visible());
  EXPECT_FALSE(h.form.Image5.visible());
  EXPECT_EQ(shows(h.form.Image5), "SPACE.bmp");
  // The drain is parked: the power stays frozen.
  h.advance(1000);
  EXPECT_EQ(power(), 12);
}

TEST_F(ChargeTest, ACharacterTypedWhileTheSpaceBarIsHeldMakesItsReleaseAJump) {
  tapSpaces(5);
  h.type(' ');
  h.type('x');  // struck while space is still down
  h.release();  // space comes up: the last character is "x"
  EXPECT_TRUE(jumped());
  EXPECT_EQ(power(), 5);
  h.release();  // x comes up: the jump steps run again
  EXPECT_EQ(h.sound.played, (std::vector<std::string>{"JUMP.WAV", "JUMP.WAV"}));
}

TEST_F(ChargeTest, SpaceReleasesAfterTheJumpStillRaiseTheHiddenPower) {
  jumpWithPower(40);
  tapSpaces(3);
  EXPECT_EQ(power(), 43);
  EXPECT_FALSE(h.form.Gauge1.visible());
}

TEST_F(ChargeTest, AJumpReleaseAtAHundredHidesThePromptThenShowsTheJumpPromptAgain) {
  jumpWithPower(100);
  EXPECT_TRUE(h.form.Image5.visible());
  EXPECT_EQ(shows(h.form.Image5), "JUMP.bmp");
  h.advance(kJumpStepMs);  // the first jump tick hides it
  EXPECT_FALSE(h.form.Image5.visible());
  EXPECT_EQ(shows(h.form.Image5), "SPACE.bmp");
}

TEST_F(GameTest, AReleaseBeforeAnyCharacterJumpsAtOnceWithNoPower) {
  start();
  h.advanceTo(100);
  h.release();  // e.g. a shift key, or a key pressed before the window had the focus
  EXPECT_EQ(h.form.Timer3.interval(), kJumpStepMs);
  EXPECT_EQ(power(), 0);
  EXPECT_EQ(h.sound.played.back(), "JUMP.WAV");
}

}  // namespace
}  // namespace game_test
