// When frames are shown and how long the loop sleeps, on the virtual clock: a
// frame only when something changed, at most once per refresh, never on the
// edge of a tick that is about to fall due.
#include "scene/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <string>

namespace testing_support {
namespace {

using scene::FramePacer;
using scene::Time;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A 60 Hz display: 16,666 us between pictures.
const Time kRefresh = FramePacer::refreshOf(60);

TEST(FramePacerTest, RefreshIsTheDisplaysPeriodOr60HzWhenItWontSay) {
  EXPECT_EQ(FramePacer::refreshOf(60), microseconds(16'666));
  EXPECT_EQ(FramePacer::refreshOf(144), microseconds(6'944));
  EXPECT_EQ(FramePacer::refreshOf(0), microseconds(16'666));
  EXPECT_EQ(FramePacer::refreshOf(-1), microseconds(16'666));
}

TEST(FramePacerTest, NoFrameBeforeTheWindowIsShownThenTheFirstAtOnce) {
  FramePacer pacer(kRefresh);
  pacer.contentChanged(Time(0));
  EXPECT_FALSE(pacer.decide(Time(0), std::nullopt).present);
  EXPECT_FALSE(pacer.frameDueAt());
  pacer.windowShown();
  const FramePacer::Decision d = pacer.decide(microseconds(100), std::nullopt);
  EXPECT_TRUE(d.present);
  EXPECT_TRUE(d.compose);
}

TEST(FramePacerTest, NothingChangedNoFrameAndTheLoopSleepsUntilTheNextTick) {
  FramePacer pacer(kRefresh);
  pacer.windowShown();
  ASSERT_TRUE(pacer.decide(Time(0), std::nullopt).present);
  pacer.presented(Time(0), microseconds(200));
  for (Time t : {milliseconds(20), milliseconds(500), milliseconds(60'000)}) {
    EXPECT_FALSE(pacer.decide(t, t + milliseconds(5)).present) << t.count();
    EXPECT_FALSE(pacer.frameDueAt());
    EXPECT_EQ(pacer.wakeAt(t + milliseconds(5)), t + milliseconds(5));
    EXPECT_EQ(pacer.wakeAt(std::nullopt), std::nullopt);
  }
}

TEST(FramePacerTest, LostPixelsAreShownAgainWithoutDrawingAnew) {
  FramePacer pacer(kRefresh);
  pacer.windowShown();
  pacer.presented(Time(0), microseconds(200));
  pacer.exposed();
  const FramePacer::Decision d = pacer.decide(milliseconds(100), std::nullopt);
  EXPECT_TRUE(d.present);
  EXPECT_FALSE(d.compose);
}

TEST(FramePacerTest, AtMostOneFramePerRefresh) {
  FramePacer pacer(kRefresh);
  pacer.windowShown();
  pacer.presented(Time(0), microseconds(200));
  pacer.contentChanged(milliseconds(5));
  EXPECT_FALSE(pacer.decide(milliseconds(5), std::nullopt).present);
  EXPECT_EQ(pacer.frameDueAt(), kRefresh);
  EXPECT_EQ(pacer.wakeAt(milliseconds(10)), milliseconds(10));
  EXPECT_EQ(pacer.wakeAt(milliseconds(20)), kRefresh);
  EXPECT_FALSE(pacer.decide(kRefresh - microseconds(1), std::nullopt).present);
  EXPECT_TRUE(pacer.decide(kRefresh, std::nullopt).present);
}

TEST(FramePacerTest, AFrameThatWouldRunIntoTheNextTickWaitsUntilJustAfterIt) {
  FramePacer pacer(kRefresh);
  pacer.windowShown();
  // Showing a frame took 1 ms.
  pacer.presented(Time(0), milliseconds(1));
  pacer.contentChanged(milliseconds(20));
  // The next tick is 1.2 ms away: less than a frame and its margin.
  EXPECT_FALSE(pacer.decide(microseconds(23'800), milliseconds(25)).present);
  EXPECT_EQ(pacer.frameDueAt(), milliseconds(25));
  // 1.4 ms away is room enough.
  EXPECT_TRUE(pacer.decide(microseconds(23'600), milliseconds(25)).present);
}

TEST(FramePacerTest, NoFrameWaitsMoreThanTwoRefreshesForTheTicks) {
  FramePacer pacer(kRefresh);
  pacer.windowShown();
  pacer.presented(Time(0), milliseconds(4));  // a very slow frame
  pacer.contentChanged(milliseconds(20));
  const Time latest = milliseconds(20) + 2 * kRefresh;
  EXPECT_FALSE(pacer.decide(latest - milliseconds(2), latest).present);
  EXPECT_EQ(pacer.frameDueAt(), latest);
  EXPECT_TRUE(pacer.decide(latest, latest + milliseconds(1)).present);
}

// The fall at its fastest: a 5 ms timer changes the picture on every tick,
// and showing a frame costs 6 ms, more than the room between two ticks. The
// wait for a clear moment counts from the first change a frame would show,
// so the changes that keep coming never put the frame off for good.
TEST(FramePacerTest, ChangesOnEveryTickStillGetAFrameWithinTwoRefreshes) {
  const Time cost = milliseconds(6);
  const Time tick = milliseconds(5);
  FramePacer pacer(kRefresh);
  pacer.windowShown();
  ASSERT_TRUE(pacer.decide(Time(0), std::nullopt).present);
  pacer.presented(Time(0), cost);
  Time now = cost;
  Time nextTick = cost;
  std::optional<Time> firstUnshownChange;
  int frames = 0;
  while (now < std::chrono::seconds(1)) {
    if (now >= nextTick) {
      pacer.contentChanged(now);
      firstUnshownChange = firstUnshownChange.value_or(now);
      while (nextTick <= now) {
        nextTick += tick;  // missed ticks are not made up
      }
    }
    if (pacer.decide(now, nextTick).present) {
      ASSERT_TRUE(firstUnshownChange);
      EXPECT_LE(now - *firstUnshownChange, 2 * kRefresh) << "frame at " << now.count();
      firstUnshownChange.reset();
      ++frames;
      pacer.presented(now, now + cost);
      now += cost;
      continue;
    }
    if (firstUnshownChange) {
      ASSERT_LE(now - *firstUnshownChange, 2 * kRefresh) << "no frame at " << now.count();
    }
    now = *pacer.wakeAt(nextTick);
  }
  // A frame every two refreshes and a bit: 24 in the second, not none.
  EXPECT_GE(frames, 24);
}

// On a page the animation frames space the frames: the pacer lets every one
// go that it is asked for, and still keeps a fresh change off a tick about to
// fall due, until the change has waited kPageTickWait.
TEST(FramePacerTest, APageSpacesNothingAndKeepsAFreshFrameOffATick) {
  FramePacer pacer = FramePacer::page();
  pacer.windowShown();
  for (const Time t : {Time(0), Time(microseconds(1'000)), Time(microseconds(1'100))}) {
    pacer.contentChanged(t);
    ASSERT_TRUE(pacer.decide(t, t + milliseconds(5)).present) << t.count();
    pacer.presented(t, t);
  }
  // A change 0.1 ms before a tick waits for it ...
  pacer.contentChanged(microseconds(4'900));
  EXPECT_FALSE(pacer.decide(microseconds(4'900), milliseconds(5)).present);
  EXPECT_EQ(pacer.frameDueAt(), milliseconds(5));
  // ... but one that has waited kPageTickWait goes, tick or not.
  const Time late = microseconds(4'900) + FramePacer::kPageTickWait;
  EXPECT_FALSE(pacer.decide(late - microseconds(1), late + microseconds(100)).present);
  EXPECT_TRUE(pacer.decide(late, late + microseconds(100)).present);
}

TEST(FramePacerTest, ASlowFrameIsRememberedAndForgottenSlowly) {
  FramePacer pacer(kRefresh);
  pacer.windowShown();
  pacer.presented(Time(0), milliseconds(3));  // one slow frame: 3 ms
  Time t = Time(0);
  // The next fast frames still keep 3 ms, then 2.6 ms, ... clear of a tick.
  for (int frame = 1; frame <= 3; ++frame) {
    t += kRefresh;
    pacer.contentChanged(t);
    EXPECT_FALSE(pacer.decide(t, t + milliseconds(2)).present) << frame;
    pacer.presented(t, t + microseconds(100));
  }
  t += 20 * kRefresh;
  for (int frame = 0; frame < 30; ++frame, t += kRefresh) {
    pacer.contentChanged(t);
    pacer.decide(t, std::nullopt);
    pacer.presented(t, t + microseconds(100));
  }
  pacer.contentChanged(t);
  EXPECT_TRUE(pacer.decide(t, t + milliseconds(1)).present);
}

// Reduced motion: a picture's swap alone waits its turn, half a second after
// the last frame that showed one; anything else that shows goes at once and
// takes the swap with it; nothing nobody sees makes a swap go early.
TEST(FramePacerTest, CalmASwapAloneWaitsItsTurnAndAnythingElseGoesAtOnce) {
  FramePacer pacer(kRefresh);
  pacer.setCalm(true);
  pacer.windowShown();
  const auto present = [&pacer](Time t) {
    const FramePacer::Decision d = pacer.decide(t, std::nullopt);
    if (d.present) {
      pacer.presented(t, t + microseconds(100));
    }
    return d;
  };
  // The first wall comes with the hero's going: at once.
  pacer.contentChanged(Time(0), scene::kPictureSwap);
  pacer.contentChanged(Time(0), scene::kSeenChange);
  ASSERT_TRUE(present(Time(0)).present);

  // The next swap waits for 500 ms, whatever else nobody sees changes.
  pacer.contentChanged(milliseconds(100), scene::kPictureSwap);
  EXPECT_FALSE(present(milliseconds(117)).present);
  EXPECT_EQ(pacer.frameDueAt(), milliseconds(500));
  EXPECT_EQ(pacer.wakeAt(milliseconds(105)), milliseconds(105));
  EXPECT_EQ(pacer.wakeAt(std::nullopt), milliseconds(500));
  pacer.contentChanged(milliseconds(200), scene::kUnseenChange);
  EXPECT_FALSE(present(milliseconds(200)).present);
  EXPECT_TRUE(pacer.frameWanted());
  // The desktop lost the window's pixels meanwhile: the last frame again,
  // and the swap still waits.
  pacer.exposed();
  const FramePacer::Decision again = present(milliseconds(300));
  EXPECT_TRUE(again.present);
  EXPECT_FALSE(again.compose);
  EXPECT_FALSE(present(milliseconds(400)).present);
  const FramePacer::Decision turn = present(milliseconds(500));
  EXPECT_TRUE(turn.present);
  EXPECT_TRUE(turn.compose);
  EXPECT_TRUE(turn.swapOnly);
  EXPECT_FALSE(pacer.frameWanted());

  // A swap, then the score 50 ms later: both at once, and the next swap's
  // turn counts from them.
  pacer.contentChanged(milliseconds(550), scene::kPictureSwap);
  EXPECT_FALSE(present(milliseconds(550)).present);
  pacer.contentChanged(milliseconds(600), scene::kSeenChange);
  const FramePacer::Decision score = present(milliseconds(600));
  EXPECT_TRUE(score.present);
  EXPECT_TRUE(score.compose);
  EXPECT_FALSE(score.swapOnly);
  pacer.contentChanged(milliseconds(700), scene::kPictureSwap);
  EXPECT_FALSE(present(milliseconds(700)).present);
  EXPECT_EQ(pacer.frameDueAt(), milliseconds(1100));

  // A swap that found the pictures swapped back showed nothing: nothing
  // waits, and the next swap may go at once.
  ASSERT_TRUE(pacer.decide(milliseconds(1100), std::nullopt).swapOnly);
  pacer.unchanged();
  EXPECT_FALSE(pacer.frameWanted());
  EXPECT_EQ(pacer.wakeAt(std::nullopt), std::nullopt);
  pacer.contentChanged(milliseconds(1105), scene::kPictureSwap);
  EXPECT_TRUE(present(milliseconds(1105)).present);

  // A swap's turn that finds the window without its pixels is shown, come
  // what may.
  pacer.contentChanged(milliseconds(1700), scene::kPictureSwap);
  pacer.exposed();
  const FramePacer::Decision lost = pacer.decide(milliseconds(1700), std::nullopt);
  EXPECT_TRUE(lost.present && lost.compose);
  EXPECT_FALSE(lost.swapOnly);
}

TEST(FramePacerTest, WithoutCalmASwapIsAChangeLikeAnyOther) {
  FramePacer pacer(kRefresh);
  pacer.windowShown();
  Time t = Time(0);
  for (int frame = 0; frame < 10; ++frame, t += kRefresh) {
    pacer.contentChanged(t, scene::kPictureSwap);
    const FramePacer::Decision d = pacer.decide(t, std::nullopt);
    EXPECT_TRUE(d.present && d.compose) << frame;
    EXPECT_FALSE(d.swapOnly);
    pacer.presented(t, t + microseconds(100));
  }
}

// The plan of a loop's sleep: whole milliseconds waiting for events, then a
// plain sleep to the exact moment.
struct WaitCase {
  const char* what;
  std::optional<Time> deadline;  // from now = 10 ms
  bool forever;
  bool now;
  int eventWaitMs;
  Time sleepUntil;
};

class PlanWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(PlanWaitTest, WaitsForEventsInWholeMillisecondsThenSleepsToTheDeadline) {
  const WaitCase& c = GetParam();
  const scene::WaitPlan plan = scene::planWait(milliseconds(10), c.deadline);
  EXPECT_EQ(plan.forever, c.forever);
  EXPECT_EQ(plan.now, c.now);
  EXPECT_EQ(plan.eventWaitMs, c.eventWaitMs);
  if (!c.forever && !c.now) {
    EXPECT_EQ(plan.sleepUntil, c.sleepUntil);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PlanWaitTest, ::testing::Values(
    WaitCase{"nothing due",        std::nullopt,              true,  false, 0, Time(0)},
    WaitCase{"already due",        milliseconds(10),          false, true,  0, Time(0)},
    WaitCase{"overdue",            milliseconds(9),           false, true,  0, Time(0)},
    WaitCase{"a fraction",         microseconds(10'300),      false, false, 0, microseconds(10'300)},
    WaitCase{"5 ms tick",          milliseconds(15),          false, false, 5, milliseconds(15)},
    WaitCase{"4.7 ms",             microseconds(14'700),      false, false, 4, microseconds(14'700)},
    WaitCase{"a parked timer",     milliseconds(3'000'010),   false, false, 3'000'000,
                                   milliseconds(3'000'010)},
    WaitCase{"beyond the longest", milliseconds(10) + milliseconds(1LL << 31),
                                   false, false, 1 << 30,     milliseconds(10)}),
    [](const ::testing::TestParamInfo<WaitCase>& param) {
      std::string name = param.param.what;
      std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });
// clang-format on

}  // namespace
}  // namespace testing_support
