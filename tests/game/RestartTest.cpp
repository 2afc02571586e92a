// Three seconds in the street, then everything as start-up left it, and the
// next attempt, tick for tick like the first.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameFixture.h"

namespace game_test {
namespace {

class RestartTest : public GameTest {
 protected:
  // Everything a player or the rules can see, in one line.
  std::string snapshot() const {
    std::ostringstream s;
    for (const auto& e : h.form.elements()) {
      s << e->name() << '@' << e->left() << ',' << e->top() << (e->visible() ? "+" : "-");
    }
    const TForm1& f = h.form;
    s << shows(f.Image1) << shows(f.Image2) << shows(f.Image3) << shows(f.Image4) << shows(f.Image5)
      << f.Gauge1.value() << f.Label1.caption() << f.Label3.caption() << f.Label4.caption()
      << f.ProgressBar1.position() << f.ProgressBar2.position();
    for (const scene::Timer* t :
         {&f.Timer1, &f.Timer2, &f.Timer3, &f.Timer4, &f.Timer5, &f.Timer6}) {
      s << '/' << t->interval();
    }
    return s.str();
  }

  // Plays one attempt from `startMs` (walk in, charge 20 at the edge, jump,
  // fall, land, rest), sampling the state every 5 ms.
  std::vector<std::string> playAttempt(std::int64_t startMs) {
    std::vector<std::string> trace;
    for (std::int64_t t = 0; t < kAttemptMs; t += 5) {
      h.advanceTo(startMs + t);
      if (t == kJumpMs) {
        jumpWithPower(20);
      }
      trace.push_back(snapshot());
    }
    return trace;
  }
};

TEST_F(RestartTest, ThreeSecondsAfterTheLandingEverythingIsAsStartUpLeftIt) {
  start();
  const std::string atStart = snapshot();
  walkToEdge();
  jumpWithPower(20);
  h.advanceTo(kAttemptMs - 1);
  EXPECT_EQ(shows(h.form.Image4), "STREET.bmp");
  EXPECT_EQ(h.form.ProgressBar2.position(), 2);
  h.advanceTo(kAttemptMs);
  EXPECT_EQ(snapshot(), atStart);
  EXPECT_FALSE(h.form.Label4.visible());
  EXPECT_EQ(h.form.Label4.caption(), "0");
}

TEST_F(RestartTest, TheNextAttemptRepeatsTheFirstTickForTick) {
  start();
  const auto first = playAttempt(0);
  const auto second = playAttempt(kAttemptMs);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i], second[i]) << "at " << i * 5 << " ms into the attempt";
  }
}

TEST_F(RestartTest, TheSoundsOfAWholeAttemptInOrder) {
  start();
  walkToEdge();
  jump();
  h.advanceTo(kAttemptMs + 2000);
  const std::vector<std::string> expected{
      "WIND.WAV",   // start-up
      "WIND.WAV",   // 2 s
      "WIND.WAV",   // 4 s, at the edge
      "JUMP.WAV",   // 4.1 s
      "WIND.WAV",   // 6 s, mid-jump: it cuts the jump sound off
      "WIND.WAV",   // 8 s, falling
      "WIND.WAV",   // 10 s
      "WIND.WAV",   // 12 s
      "DEATH.WAV",  // 12.9 s, the landing; the wind stops
      "WIND.WAV",   // 2 s after the reset
  };
  EXPECT_EQ(h.sound.played, expected);
}

TEST_F(RestartTest, NoWindPlaysAtTheResetItReturnsTwoSecondsLater) {
  start();
  walkToEdge();
  jump();
  h.advanceTo(kAttemptMs);
  h.sound.played.clear();
  h.advance(1999);
  EXPECT_TRUE(h.sound.played.empty());
  h.advance(1);
  EXPECT_EQ(h.sound.played, std::vector<std::string>{"WIND.WAV"});
}

TEST_F(RestartTest, SpacesDuringTheDeathPauseRaiseTheHiddenPowerNotTheShownScore) {
  start();
  walkToEdge();
  jumpWithPower(98);
  h.advanceTo(kLandingMs + 500);
  EXPECT_EQ(h.form.Label4.caption(), "098");
  tapSpaces(2);
  EXPECT_EQ(power(), 100);
  EXPECT_EQ(h.form.Label4.caption(), "098");
  EXPECT_TRUE(h.form.Image5.visible());  // the jump prompt, over the street
  EXPECT_EQ(shows(h.form.Image5), "JUMP.bmp");
  h.advanceTo(kAttemptMs);
  EXPECT_EQ(power(), 0);
  EXPECT_FALSE(h.form.Image5.visible());
}

TEST_F(RestartTest, AJumpKeyDuringTheDeathPauseOnlyRunsTheJumpTimerUntilTheReset) {
  start();
  walkToEdge();
  jump();
  h.advanceTo(kLandingMs + 500);
  h.tap('k');
  EXPECT_EQ(h.form.Timer3.interval(), kJumpStepMs);
  h.advanceTo(kAttemptMs);
  EXPECT_EQ(h.form.Timer3.interval(), TForm1::kParkedMs);
  EXPECT_EQ(at(h.form.Image3), (Pos{-100, 104}));
}

}  // namespace
}  // namespace game_test
