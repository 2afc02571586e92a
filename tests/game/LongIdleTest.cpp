// A game left alone: the parked timers still fire, half an hour and fifty
// minutes on, and the game ends its attempt by itself.
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace game_test {
namespace {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
// How long a parked timer waits, on the player's clock (so these tests also
// hold the game's parked intervals to their meaning).
constexpr std::int64_t kParkedWalkWait = 33 * kMinute + 20 * kSecond;
constexpr std::int64_t kFiftyMinutes = 50 * kMinute;

TEST_F(GameTest, HalfAnHourAtTheEdgeTheParkedWalkTakesOneMoreStep) {
  start();
  h.advanceTo(kEdgeMs + kParkedWalkWait - 1);
  EXPECT_EQ(at(h.form.Image3), (Pos{180, 104}));
  h.advanceTo(kEdgeMs + kParkedWalkWait);
  EXPECT_EQ(at(h.form.Image3), (Pos{215, 94}));
  EXPECT_EQ(h.form.Image2.left(), 260);  // the leg behind stepped
  // No longer on a jump point: a jump key starts no arc.
  jump();
  h.advance(5000);
  EXPECT_EQ(at(h.form.Image3), (Pos{215, 94}));
  EXPECT_TRUE(h.form.Image3.visible());
}

TEST_F(GameTest, FiftyMinutesAfterStartUpTheParkedFallLandsTheHeroWhereHeStands) {
  start();
  h.advanceTo(kFiftyMinutes - 1);
  EXPECT_EQ(shows(h.form.Image4), "ROOF.bmp");
  h.sound.played.clear();
  h.advanceTo(kFiftyMinutes);
  EXPECT_EQ(h.form.ProgressBar1.position(), 0);
  EXPECT_EQ(h.form.Label3.caption(), "2");  // the frame was toggled on the way
  EXPECT_EQ(shows(h.form.Image4), "STREET.bmp");
  EXPECT_EQ(h.form.Label4.caption(), "000");
  EXPECT_TRUE(h.form.Label4.visible());
  EXPECT_EQ(h.sound.played, std::vector<std::string>{"DEATH.WAV"});
  // No jump hid them: the hero and the meter stand over the street.
  EXPECT_TRUE(h.form.Image3.visible());
  EXPECT_TRUE(h.form.Gauge1.visible());
  // The death pause is the usual three seconds, and the walk begins again.
  h.advanceTo(kFiftyMinutes + kDeathPauseMs - 1);
  EXPECT_EQ(shows(h.form.Image4), "STREET.bmp");
  h.advanceTo(kFiftyMinutes + kDeathPauseMs);
  EXPECT_EQ(shows(h.form.Image4), "ROOF.bmp");
  EXPECT_EQ(at(h.form.Image3), (Pos{-100, 104}));
  // Neither the landing nor the reset touched the parked fall: it comes again
  // fifty minutes after the last time.
  h.advanceTo(2 * kFiftyMinutes - 1);
  EXPECT_EQ(shows(h.form.Image4), "ROOF.bmp");
  h.advanceTo(2 * kFiftyMinutes);
  EXPECT_EQ(shows(h.form.Image4), "STREET.bmp");
}

TEST_F(GameTest, AStrayRestartTickMakesTheNextDeathPauseOneSecondShorter) {
  start();
  // The street is missing at the first lone landing: it stops after the thud,
  // and the restart timer, still parked, fires on its own.
  h.folder.remove("STREET.bmp");
  h.advanceTo(kFiftyMinutes);
  EXPECT_EQ(h.boxes.texts, std::vector<std::string>{cannotOpen("STREET.bmp")});
  EXPECT_EQ(h.form.Timer6.interval(), TForm1::kParkedMs);
  EXPECT_EQ(h.form.ProgressBar2.position(), 1);
  EXPECT_FALSE(h.form.Label4.visible());

  h.boxes.closeAll();
  h.folder.write("STREET.bmp", solidBitmap(scene::rgb(60, 60, 60)));
  h.advanceTo(2 * kFiftyMinutes);  // the next lone landing
  EXPECT_EQ(shows(h.form.Image4), "STREET.bmp");
  h.advanceTo(2 * kFiftyMinutes + 2000);
  EXPECT_EQ(shows(h.form.Image4), "ROOF.bmp");
  EXPECT_EQ(h.form.ProgressBar2.position(), 0);
}

}  // namespace
}  // namespace game_test
