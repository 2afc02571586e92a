// The loop: one handler at a time, errors end a handler and open a box, and
// a box keeps the keys from the game while the clock goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Harness.h"
#include "TestForm.h"
#include "scene/Error.h"

namespace testing_support {
namespace {

class EventLoopTest : public ::testing::Test {
 protected:
  scene::TextLabel& label() {
    return h.form.add<scene::TextLabel>("Label1", 0, 0, "start", scene::Font{}, 0u, 0u, true);
  }
  Harness<TestForm> h;
};

TEST_F(EventLoopTest, AnErrorEndsTheHandlerAtTheFailingStepAndOpensABox) {
  scene::TextLabel& l = label();
  h.loop.handle([&] {
    l.setCaption("before");
    throw scene::Error("Bitmap image is not valid");
    l.setCaption("after");  // never reached
  });
  EXPECT_EQ(l.caption(), "before");
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  EXPECT_EQ(h.boxes.openBoxes()[0].title, "roofjump");
  EXPECT_EQ(h.boxes.openBoxes()[0].text, "Bitmap image is not valid.");
}

TEST_F(EventLoopTest, KeysDoNotReachTheGameWhileABoxIsOpen) {
  h.loop.handle([] { throw scene::Error("Stream read error"); });
  h.tap('x');
  EXPECT_EQ(h.form.typed, "");
  EXPECT_EQ(h.form.releases, 0);
  h.boxes.closeAll();
  h.tap('y');
  EXPECT_EQ(h.form.typed, "y");
  EXPECT_EQ(h.form.releases, 1);
}

TEST_F(EventLoopTest, TicksGoOnBehindABoxAndEveryFailingTickStacksAnother) {
  int ticks = 0;
  h.form.addTimer(250, [&] {
    ++ticks;
    throw scene::Error("Stream read error");
  });
  int otherTicks = 0;
  h.form.addTimer(100, [&] { ++otherTicks; });
  h.advance(1000);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(otherTicks, 10);
  EXPECT_EQ(h.boxes.openBoxes().size(), 4u);
}

TEST_F(EventLoopTest, AnyExceptionIsShownRatherThanEndingTheGame) {
  h.loop.handle([] { throw std::runtime_error("something broke"); });
  ASSERT_EQ(h.boxes.texts.size(), 1u);
  EXPECT_EQ(h.boxes.texts[0], "something broke.");
}

TEST_F(EventLoopTest, ABugGoesToTheBugLogTooButTheGamesOwnErrorsDoNot) {
  h.loop.handle([] { throw scene::Error("Cannot open file \"WALL2.bmp\". No such file"); });
  EXPECT_EQ(h.bugLog.str(), "");
  h.loop.handle([] { throw std::out_of_range("vector::_M_range_check: __n (which is 7)"); });
  EXPECT_EQ(h.bugLog.str(),
            "roofjump: internal error in a handler: vector::_M_range_check: __n (which is 7)\n");
  ASSERT_EQ(h.boxes.texts.size(), 2u);
  EXPECT_EQ(h.boxes.texts[1], "vector::_M_range_check: __n (which is 7)");
}

TEST_F(EventLoopTest, AScriptedMinuteOfTicksAndKeysRunsOnTheVirtualClock) {
  int ticks = 0;
  h.form.addTimer(5, [&] { ++ticks; });
  for (int ms = 0; ms < 60'000; ms += 100) {
    h.advanceTo(ms);
    h.tap(' ');
  }
  h.advanceTo(60'000);
  EXPECT_EQ(ticks, 12'000);
  EXPECT_EQ(h.form.releases, 600);
  EXPECT_EQ(h.nowMs(), 60'000);
}

}  // namespace
}  // namespace testing_support
