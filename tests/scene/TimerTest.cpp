// The game clock: when ticks come, on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "TestForm.h"

namespace testing_support {
namespace {

// Each test starts a fresh harness and log; a test reads what fired, and when, by comparing the
// log with "<name>@<ms>" entries in firing order.
class TimerTest : public ::testing::Test {
 protected:
  // A timer that writes "<name>@<ms>" for every tick.
  scene::Timer& timer(const std::string& name, std::uint32_t intervalMs) {
    // name is copied into the lambda because the parameter is gone once timer returns; the
    // returned reference lets a test change the interval later.
    return h.form.addTimer(intervalMs,
                           [this, name] { log.push_back(name + "@" + std::to_string(h.nowMs())); });
  }

  Harness<TestForm> h;
  std::vector<std::string> log;
};

TEST_F(TimerTest, TicksAtItsIntervalFromCreation) {
  timer("a", 500);
  h.advance(2000);
  EXPECT_EQ(log, (std::vector<std::string>{"a@500", "a@1000", "a@1500", "a@2000"}));
}

TEST_F(TimerTest, SettingTheSameIntervalKeepsTheCountdown) {
  scene::Timer& t = timer("a", 250);
  h.advance(100);
  // At 100 ms, setting the same 250 keeps the due time at 250, so 150 more ms reach it.
  t.setInterval(250);
  h.advance(150);
  EXPECT_EQ(log, (std::vector<std::string>{"a@250"}));
}

TEST_F(TimerTest, SettingAnotherIntervalRestartsTheCountdownFromNow) {
  scene::Timer& t = timer("a", 250);
  h.advance(100);
  // Set at 100 ms, 300 counts from then: due at 400 and 700; the next, 1000, lies past 800.
  t.setInterval(300);
  h.advance(700);
  EXPECT_EQ(log, (std::vector<std::string>{"a@400", "a@700"}));
}

TEST_F(TimerTest, AParkedTimerStillFiresWhenItsLongIntervalHasPassed) {
  timer("parked", 3'000'000);
  h.advance(2'999'999);
  EXPECT_TRUE(log.empty());
  h.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"parked@3000000"}));
}

TEST_F(TimerTest, AHandlerSettingItsOwnIntervalWinsOverTheReArm) {
  scene::Timer* self = nullptr;
  self = &h.form.addTimer(250, [&] {
    log.push_back("t@" + std::to_string(h.nowMs()));
    // self is assigned before advance runs any tick. The new 100 ms counts from the tick at 250:
    // 350, 450, and 550 lies past 500.
    self->setInterval(100);
  });
  h.advance(500);
  EXPECT_EQ(log, (std::vector<std::string>{"t@250", "t@350", "t@450"}));
}

TEST_F(TimerTest, MissedTicksAreNotMadeUpAndTheRhythmIsKept) {
  timer("a", 10);
  // The loop wakes late: the timer fell due at 10, 20 and 30.
  h.clock.set(std::chrono::milliseconds(35));
  h.loop.runDueTicks(h.clock.now());
  EXPECT_EQ(log, (std::vector<std::string>{"a@35"}));
  EXPECT_EQ(h.loop.nextTick(), scene::Time(std::chrono::milliseconds(40)));
}

TEST_F(TimerTest, TicksDueTogetherComeInCreationOrder) {
  timer("first", 600);
  timer("second", 300);
  timer("third", 200);
  h.advance(600);
  EXPECT_EQ(log, (std::vector<std::string>{"third@200", "second@300", "third@400", "first@600",
                                           "second@600", "third@600"}));
}

TEST_F(TimerTest, ALateWakeTakesTicksByDueTimeBeforeCreationOrder) {
  timer("slow", 600);
  timer("fast", 250);
  h.clock.set(std::chrono::milliseconds(1000));
  h.loop.runDueTicks(h.clock.now());
  // "fast" fell due first (at 250), then "slow" (at 600); each ticks once.
  EXPECT_EQ(log, (std::vector<std::string>{"fast@1000", "slow@1000"}));
}

TEST_F(TimerTest, AZeroIntervalStopsTheTimer) {
  scene::Timer& t = timer("a", 100);
  t.setInterval(0);
  h.advance(10'000);
  EXPECT_TRUE(log.empty());
  // A stopped timer leaves the loop nothing to wait for, so nextTick is empty.
  EXPECT_FALSE(h.loop.nextTick().has_value());
}

}  // namespace
}  // namespace testing_support
