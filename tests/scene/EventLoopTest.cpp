// The loop: one handler at a time, errors end a handler and open a box, and
// a box keeps the keys from the game while the clock goes on.
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Harness.h"
#include "TestForm.h"
#include "bitmap/Error.h"
#include "scene/RepeatedErrors.h"

namespace testing_support {
namespace {

// Each test gets a fresh Harness: its loop runs handlers, its boxes record error boxes, and its
// form records the keys that reach the game.
class EventLoopTest : public ::testing::Test {
 protected:
  // Adds a label captioned "start" to the form and hands it back, so a test can see how far a
  // handler got.
  scene::TextLabel& label() {
    return h.form.add<scene::TextLabel>("Label1", 0, 0, "start", scene::Font{}, 0u, 0u, true);
  }
  Harness<TestForm> h;
};

TEST_F(EventLoopTest, AnErrorEndsTheHandlerAtTheFailingStepAndOpensABox) {
  scene::TextLabel& l = label();
  // The throw leaves the lambda, so the caption stays "before". The box is titled with the game's
  // name, and its text gains a full stop.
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
  // While the box is open, the tap reaches neither typed nor releases. Once every box is closed,
  // the same tap gives one of each.
  h.loop.handle([] { throw scene::Error("Stream read error"); });
  h.tap('x');
  EXPECT_EQ(h.form.typed, "");
  EXPECT_EQ(h.form.releases, 0);
  h.boxes.closeAll();
  h.tap('y');
  EXPECT_EQ(h.form.typed, "y");
  EXPECT_EQ(h.form.releases, 1);
}

TEST_F(EventLoopTest, TicksGoOnBehindABoxAndEveryFailingTickIsCountedInIt) {
  int ticks = 0;
  // Over 1000 ms this fires at 250, 500, 750 and 1000, giving four failures, while the 100 ms
  // timer still fires ten times.
  h.form.addTimer(250, [&] {
    ++ticks;
    throw scene::Error("Stream read error");
  });
  int otherTicks = 0;
  h.form.addTimer(100, [&] { ++otherTicks; });
  h.advance(1000);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(otherTicks, 10);
  // Every failure is reported, in the one box that shows the message.
  EXPECT_EQ(h.boxes.texts, std::vector<std::string>(4, "Stream read error."));
  // One box, not four: a repeat of an open box's message goes to that box's count.
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 4u);
  EXPECT_EQ(h.boxes.misuse, std::vector<std::string>{});
}

TEST_F(EventLoopTest, AnHourOfTheSameFailureKeepsOneBoxAndKeysOutAllAlong) {
  // 3,600,000 ms at 300 ms a tick gives 12,000 failures. The box never closes, so none of the 60
  // taps reaches the form.
  h.form.addTimer(300, [] { throw scene::Error("Cannot open file \"WALL2.bmp\""); });
  for (int minute = 1; minute <= 60; ++minute) {
    h.advanceTo(minute * 60'000);
    h.tap('x');
  }
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 12'000u);
  EXPECT_EQ(h.boxes.texts.size(), 12'000u);
  EXPECT_EQ(h.form.typed, "");
  EXPECT_EQ(h.form.releases, 0);
  EXPECT_EQ(h.boxes.misuse, std::vector<std::string>{});
}

TEST_F(EventLoopTest, DifferentMessagesEachGetABoxAndTheLastRaisedComesToTheFront) {
  int tick = 0;
  h.form.addTimer(100, [&] {
    ++tick;
    throw scene::Error(tick % 2 ? "Stream read error" : "Bitmap image is not valid");
  });
  h.advance(500);  // odd, even, odd, even, odd
  ASSERT_EQ(h.boxes.openBoxes().size(), 2u);
  EXPECT_EQ(h.boxes.texts.size(), 5u);
  // openBoxes lists back to front. The stream box, raised last at tick 5 with count 3, sits above
  // the bitmap box with its count of 2.
  EXPECT_EQ(h.boxes.openBoxes()[0].text, "Bitmap image is not valid.");
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 2u);
  EXPECT_EQ(h.boxes.openBoxes()[1].text, "Stream read error.");  // on top
  EXPECT_EQ(h.boxes.openBoxes()[1].count, 3u);
  EXPECT_EQ(h.boxes.misuse, std::vector<std::string>{});
}

TEST_F(EventLoopTest, AMessageWhoseBoxWasClosedOpensANewOneAndTheOthersGoOnCounting) {
  int tick = 0;
  h.form.addTimer(100, [&] {
    ++tick;
    throw scene::Error(tick % 2 ? "Stream read error" : "Bitmap image is not valid");
  });
  // Ticks 1 to 4 alternate, ending with the bitmap error, so the stream box is at the back, at
  // index 0.
  h.advance(400);
  ASSERT_EQ(h.boxes.openBoxes().size(), 2u);
  const scene::ErrorBoxId streamBox = h.boxes.openBoxes()[0].id;  // raised at 100 and 300 ms
  ASSERT_EQ(h.boxes.openBoxes()[0].text, "Stream read error.");
  h.boxes.close(streamBox);

  // Keys pass between the close and the next tick only if no box is left.
  h.tap('x');
  // The bitmap box is still open, so the key is kept out.
  EXPECT_EQ(h.form.typed, "");

  h.advance(200);  // "Stream read error" again, then the other
  ASSERT_EQ(h.boxes.openBoxes().size(), 2u);
  EXPECT_EQ(h.boxes.openBoxes()[0].text, "Stream read error.");
  // Tick 5 finds its box closed and opens another, with a new id and a count of one. Tick 6 counts
  // a third bitmap failure and brings that box to the front.
  EXPECT_NE(h.boxes.openBoxes()[0].id, streamBox);
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 1u);
  EXPECT_EQ(h.boxes.openBoxes()[1].text, "Bitmap image is not valid.");
  EXPECT_EQ(h.boxes.openBoxes()[1].count, 3u);
  EXPECT_EQ(h.boxes.texts.size(), 6u);

  h.boxes.closeAll();
  h.tap('y');
  EXPECT_EQ(h.form.typed, "y");
  // Tick 7 raises the stream error with no box open, so a fresh box starts at one.
  h.advance(100);
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 1u);
  EXPECT_EQ(h.boxes.misuse, std::vector<std::string>{});
}

TEST_F(EventLoopTest, ABugThatRepeatsIsCountedInItsBoxAndLoggedEveryTime) {
  // A std::logic_error is not a scene::Error. Each of the three failures adds its own line to
  // bugLog, though one box counts them all.
  h.form.addTimer(100, [] { throw std::logic_error("bad state"); });
  h.advance(300);
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 3u);
  EXPECT_EQ(h.bugLog,
            "roofjump: internal error in a handler: bad state\n"
            "roofjump: internal error in a handler: bad state\n"
            "roofjump: internal error in a handler: bad state\n");
}

// A desktop that cannot open a window: every failure tries for a box again,
// since no box shows the message yet.
class RefusingErrorBoxes final : public scene::ErrorBoxes {
 public:
  // Counts each call and hands back 0, whatever it is asked.
  scene::ErrorBoxId open(std::string_view, std::string_view) override {
    ++opened;
    return 0;
  }
  // With no id ever open, the test expects show to open again each time rather than call repeat.
  bool isOpen(scene::ErrorBoxId) const override { return false; }
  void repeat(scene::ErrorBoxId, std::size_t) override { ++repeated; }
  bool anyOpen() const override { return false; }
  int opened = 0;
  int repeated = 0;
};

TEST(RepeatedErrors, AMessageThatGotNoBoxTriesForOneEveryTime) {
  RefusingErrorBoxes boxes;
  scene::RepeatedErrors shown(boxes);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shown.show("roofjump", "Stream read error."), 0u);  // shown in no box
  }
  EXPECT_EQ(boxes.opened, 3);
  EXPECT_EQ(boxes.repeated, 0);
}

TEST_F(EventLoopTest, AnyExceptionIsShownRatherThanEndingTheGame) {
  // The std::runtime_error's what() becomes the box text, with a full stop added.
  h.loop.handle([] { throw std::runtime_error("something broke"); });
  ASSERT_EQ(h.boxes.texts.size(), 1u);
  EXPECT_EQ(h.boxes.texts[0], "something broke.");
}

TEST_F(EventLoopTest, ABugGoesToTheBugLogTooButTheGamesOwnErrorsDoNot) {
  h.loop.handle([] { throw scene::Error("Cannot open file \"WALL2.bmp\". No such file"); });
  EXPECT_EQ(h.bugLog, "");
  // A library exception is written to bugLog with the handler prefix. Its box text ends in ')',
  // which sorts before '.', so no full stop is added.
  h.loop.handle([] { throw std::out_of_range("vector::_M_range_check: __n (which is 7)"); });
  EXPECT_EQ(h.bugLog,
            "roofjump: internal error in a handler: vector::_M_range_check: __n (which is 7)\n");
  ASSERT_EQ(h.boxes.texts.size(), 2u);
  EXPECT_EQ(h.boxes.texts[1], "vector::_M_range_check: __n (which is 7)");
}

// --verbose: what the box says, and beside it the file and the reason.
TEST_F(EventLoopTest, LoggedErrorsNameTheirFileAndReasonAsBmpcheckDoes) {
  // The sink gets one line per error that opens a box: the game's name, then the file if aboutFile
  // gave one, then "error:", the message, and the reason in brackets if one was given.
  std::vector<std::string> logged;
  h.loop.logErrors([&](std::string_view line) { logged.emplace_back(line); });
  const std::string notBm = "file starts with bytes 0x47 0x49, not \"BM\"";
  // clang-format off
  const struct { scene::Error error; std::string line; } cases[] = {
      {scene::Error("Bitmap image is not valid", notBm).aboutFile("/g/ROOF.bmp"),
       "roofjump: /g/ROOF.bmp: error: Bitmap image is not valid (" + notBm + ")"},
      {scene::Error("Cannot open file \"/g/LEG2.bmp\". No such file or directory")
           .aboutFile("/g/LEG2.bmp"),
       "roofjump: /g/LEG2.bmp: error: Cannot open file \"/g/LEG2.bmp\". No such file or directory"},
      {scene::Error("Stream read error", "file is 2 bytes, shorter than its 14-byte file header"),
       "roofjump: error: Stream read error (file is 2 bytes, shorter than its 14-byte file header)"},
      {scene::Error("Bitmap image is not valid"),
       "roofjump: error: Bitmap image is not valid"}};
  // clang-format on
  for (const auto& c : cases) {
    // Cleared for each case, so each case checks only its own line.
    logged.clear();
    h.loop.handle([&] { throw c.error; });
    EXPECT_EQ(logged, std::vector<std::string>{c.line});
    // The box says the game's own text and nothing more.
    ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
    // The box shows errorBoxText of what(), so the reason and the file reach the log alone.
    EXPECT_EQ(h.boxes.openBoxes()[0].text, scene::errorBoxText(c.error.what()));
    // Closing every box makes the next case's failure news again, so it opens a box and is logged
    // even when it repeats an earlier message.
    h.boxes.closeAll();
  }
}

TEST_F(EventLoopTest, AnErrorIsLoggedWhenItOpensABoxNotAtEachRepeatItCounts) {
  std::vector<std::string> logged;
  h.loop.logErrors([&](std::string_view line) { logged.emplace_back(line); });
  h.form.addTimer(5, [] {
    throw scene::Error("Cannot open file \"/g/WALL2.bmp\". No such file or directory")
        .aboutFile("/g/WALL2.bmp");
  });
  h.advance(1000);  // 200 failing ticks: one box counting them
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 200u);
  // Only the failure that opened the box was logged; the 199 repeats were only counted.
  EXPECT_EQ(logged.size(), 1u);
  h.boxes.closeAll();
  h.advance(5);  // the next failure opens a new box, and is logged again
  EXPECT_EQ(logged.size(), 2u);
  // These are all scene::Error, so bugLog stays empty.
  EXPECT_EQ(h.bugLog, "");
}

TEST_F(EventLoopTest, EachFileThatFailsIsLoggedOnceThoughOneBoxCountsThemAll) {
  std::vector<std::string> logged;
  h.loop.logErrors([&](std::string_view line) { logged.emplace_back(line); });
  // Both files fail with the same message and reason, so they share one box.
  const auto notValid = [](const char* file) {
    return scene::Error("Bitmap image is not valid", "file is empty").aboutFile(file);
  };
  // Two files fail with the same message, again and again: one box counts
  // the four failures, and each file is told once.
  for (int i = 0; i < 2; ++i) {
    h.loop.handle([&] { throw notValid("/g/WALL1.bmp"); });
    h.loop.handle([&] { throw notValid("/g/WALL2.bmp"); });
  }
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 4u);
  // One log line per file, written at that file's first failure; the second round adds no lines.
  EXPECT_EQ(logged,
            (std::vector<std::string>{
                "roofjump: /g/WALL1.bmp: error: Bitmap image is not valid (file is empty)",
                "roofjump: /g/WALL2.bmp: error: Bitmap image is not valid (file is empty)"}));
  // Once the box is closed, a failure is news again.
  h.boxes.closeAll();
  // With the box closed, WALL2 fails anew and writes a third line.
  h.loop.handle([&] { throw notValid("/g/WALL2.bmp"); });
  EXPECT_EQ(logged.size(), 3u);
}

TEST_F(EventLoopTest, AScriptedMinuteOfTicksAndKeysRunsOnTheVirtualClock) {
  int ticks = 0;
  // At 5 ms a tick, 60,000 ms makes 12,000 ticks. The taps at 0, 100, … 59,900 ms make 600
  // releases.
  h.form.addTimer(5, [&] { ++ticks; });
  for (int ms = 0; ms < 60'000; ms += 100) {
    // advanceTo takes an absolute time on the harness's clock, so the clock ends at exactly 60,000
    // ms.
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
