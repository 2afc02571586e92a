// The game's cycle on the virtual clock, driven as a platform drives it: keys
// in, the ticks due, a frame when one is due, the sleep until the next
// wake-up.
#include "scene/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Fakes.h"
#include "TestForm.h"
#include "bitmap/Error.h"
#include "platform/null/CollectedErrorBoxes.h"
#include "scene/Compositor.h"

namespace testing_support {
namespace {

using scene::FramePacer;
using scene::GameSession;
using scene::Time;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using To = GameSession::To;

// A 60 Hz display: 16,666 us between pictures.
const Time kRefresh = FramePacer::refreshOf(60);

// Scan codes, as a platform names its keys.
constexpr int kEnter = 40;
constexpr int kJ = 13;

// A window whose caption a 250 ms timer makes one mark longer at each tick,
// on seams that record what the game asked of them.
class GameSessionTest : public ::testing::Test {
 protected:
  GameSessionTest() {
    form.addTimer(250, [this] { label.setCaption(std::string(++ticks, '#')); });
  }

  // Lines about bugs go to bugLog.
  scene::EventLoop::BugLog logBugs() {
    return [this](std::string_view line) { bugLog.append(line).push_back('\n'); };
  }

  // The frame as the game looks now, drawn apart from the session.
  scene::Framebuffer expectedFrame() const {
    scene::Framebuffer f = scene::makeFramebuffer(form);
    scene::compose(form, text, f);
    return f;
  }

  // A window on the virtual clock: each frame it is shown must be the game as
  // it looks then, and showing it takes `presentCost`.
  struct TestDisplay final : scene::Display {
    explicit TestDisplay(GameSessionTest& of) : test(of) {}
    bool shown() const override { return isShown; }
    void show() override {
      isShown = true;
      shownAt = test.clock.now();
    }
    void present(const scene::Framebuffer& frame) override {
      EXPECT_EQ(frame.pixels(), test.expectedFrame().pixels())
          << "at " << test.clock.now().count() << " us";
      ++presented;
      test.clock.set(test.clock.now() + presentCost);
    }
    GameSessionTest& test;
    bool isShown = false;
    std::optional<Time> shownAt;
    long presented = 0;
    Time presentCost{0};
  };

  // The platform's turn at `at`, after its events, showing the window at
  // once: the ticks due run, and a frame is shown if one is due, which takes
  // `presentCost`. Returns whether one was.
  bool turnAt(Time at, Time presentCost = Time(0)) {
    clock.set(at);
    display.presentCost = presentCost;
    const long before = display.presented;
    session.turn(display, GameSession::Show::AtOnce);
    EXPECT_EQ(session.framesShown(), display.presented);
    return display.presented > before;
  }

  scene::VirtualClock clock;
  RecordingSound sound;
  platform::null::CollectedErrorBoxes boxes;
  BlockText text;
  std::string bugLog;
  TestForm form{{clock, sound, {}}};
  scene::TextLabel& label = form.add<scene::TextLabel>("Label1", 10, 10, "", scene::Font{},
                                                       scene::rgb(0, 0, 0), kButtonFace, true);
  int ticks = 0;
  GameSession session{form, boxes, text, kRefresh, "roofjump", logBugs()};
  TestDisplay display{*this};
};

// When the turn shows the window: at once, or once no box is open; either way
// its first frame goes as it is shown, and none before.
TEST_F(GameSessionTest, TheTurnShowsTheWindowByItsPolicyAndItsFirstFrameAtOnce) {
  struct Case {
    const char* what;
    GameSession::Show show;
    bool startUpFails;
    Time shownAt;  // the box is closed at 300 ms
  };
  const Case cases[] = {
      {"at once", GameSession::Show::AtOnce, false, Time(0)},
      {"at once, behind a start-up box", GameSession::Show::AtOnce, true, Time(0)},
      {"when no box is open", GameSession::Show::WhenNoBoxIsOpen, false, Time(0)},
      {"when the start-up box is closed", GameSession::Show::WhenNoBoxIsOpen, true,
       milliseconds(310)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene::VirtualClock at;
    TestForm still{{at, sound, {}}};
    platform::null::CollectedErrorBoxes its;
    GameSession game{still, its, text, kRefresh, "roofjump", logBugs()};
    struct Window final : scene::Display {
      explicit Window(scene::VirtualClock& on) : clock(on) {}
      bool shown() const override { return shownAt.has_value(); }
      void show() override { shownAt = clock.now(); }
      void present(const scene::Framebuffer&) override {
        EXPECT_TRUE(shownAt.has_value());
        ++presented;
        clock.set(clock.now() + microseconds(500));  // showing a frame takes 0.5 ms
      }
      scene::VirtualClock& clock;
      std::optional<Time> shownAt;
      long presented = 0;
    } window{at};
    game.start([&c] {
      if (c.startUpFails) {
        throw scene::Error("Bitmap image is not valid");
      }
    });
    for (const Time t :
         {Time(0), Time(milliseconds(300)), Time(milliseconds(310)), Time(milliseconds(320))}) {
      if (t == milliseconds(310)) {
        its.closeAll();
      }
      at.set(t);
      game.turn(window, c.show);
    }
    EXPECT_EQ(window.shownAt, c.shownAt);
    EXPECT_EQ(game.firstFrameAt(), *window.shownAt + microseconds(500));
    EXPECT_EQ(window.presented, 1) << "nothing changed after the first frame";
    EXPECT_EQ(game.framesShown(), 1);
  }
}

TEST_F(GameSessionTest, AFrameOnlyWhenSomethingChangedAndTheSleepUntilTheNextTick) {
  ASSERT_TRUE(turnAt(Time(0)));
  // Nothing changed: no frame, and nothing to wake for before the tick.
  EXPECT_FALSE(turnAt(milliseconds(100)));
  EXPECT_FALSE(session.frameWanted());
  EXPECT_EQ(session.wakeAt(), milliseconds(250));
  // The tick changes the caption: one frame, drawn anew.
  EXPECT_TRUE(turnAt(milliseconds(250)));
  EXPECT_FALSE(turnAt(milliseconds(260)));
  EXPECT_EQ(session.framesShown(), 2);
  EXPECT_EQ(session.firstFrameAt(), Time(0));
}

TEST_F(GameSessionTest, WithNoTimerLeftItSleepsUntilAnEvent) {
  TestForm still{{clock, sound, {}}};
  GameSession idle{still, boxes, text, kRefresh, "roofjump", logBugs()};
  idle.windowShown();
  idle.runDueTicks();
  ASSERT_TRUE(idle.frame());
  clock.set(microseconds(200));
  idle.presented();
  clock.set(milliseconds(1));
  idle.runDueTicks();
  EXPECT_FALSE(idle.frame());
  EXPECT_EQ(idle.wakeAt(), std::nullopt);
}

TEST_F(GameSessionTest, LostPixelsAreShownAgainWithoutDrawingAnew) {
  ASSERT_TRUE(turnAt(Time(0)));
  session.exposed();
  EXPECT_TRUE(session.frameWanted());
  clock.set(milliseconds(100));
  const GameSession::Frame frame = session.frame();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame.drawn);
  EXPECT_EQ(frame.pixels->pixels(), expectedFrame().pixels());
}

TEST_F(GameSessionTest, AFrameThatWouldRunIntoATickWaitsAndStaysWanted) {
  ASSERT_TRUE(turnAt(Time(0), milliseconds(1)));  // showing a frame takes 1 ms
  // An event changes the scene 0.1 ms before the tick at 250 ms.
  form.markChanged();
  EXPECT_FALSE(turnAt(microseconds(249'900)));
  EXPECT_TRUE(session.frameWanted());
  EXPECT_EQ(session.wakeAt(), milliseconds(250));
  // Just after the tick the frame goes, with the tick's change in it.
  EXPECT_TRUE(turnAt(milliseconds(250)));
  EXPECT_FALSE(session.frameWanted());
}

TEST_F(GameSessionTest, AChangeBetweenWakeUpsIsNotedWithoutRunningTheTicks) {
  ASSERT_TRUE(turnAt(Time(0)));
  // A key changes the scene at 260 ms, before the wake-up for the tick due
  // at 250 ms: a frame is wanted, and the tick waits for its wake-up.
  clock.set(milliseconds(260));
  form.markChanged();
  session.afterEvents();
  EXPECT_TRUE(session.frameWanted());
  EXPECT_EQ(ticks, 0);
  // The frame waits for the tick, whose wake-up is due at once.
  EXPECT_FALSE(session.frame());
  EXPECT_TRUE(session.frameWanted());
  EXPECT_EQ(session.wakeAt(), milliseconds(250));
  EXPECT_TRUE(turnAt(milliseconds(260)));
  EXPECT_EQ(ticks, 1);
}

TEST_F(GameSessionTest, AControlIsTheKeyItStandsForAndSaysWhenItClosesABox) {
  constexpr int kPadSouth = scene::PadButtons::kFirstCode;
  constexpr int kPadEast = kPadSouth + 1;
  session.start([] { throw scene::Error("Bitmap image is not valid"); });
  session.windowShown();
  // Into a box: Jump does not close it, Space and Enter do; none reach the game.
  EXPECT_FALSE(session.controlDown(kPadEast, scene::Control::Jump));
  EXPECT_EQ(session.keyUp(kPadEast), To::Box);
  EXPECT_TRUE(session.controlDown(kPadSouth, scene::Control::Space));
  EXPECT_TRUE(session.controlDown(kPadSouth + 6, scene::Control::Enter));
  boxes.closeAll();
  EXPECT_EQ(session.keyUp(kPadSouth), To::Box);
  EXPECT_EQ(session.keyUp(kPadSouth + 6), To::Box);
  EXPECT_EQ(form.releases, 0);
  // To the game: typed and released as the keys they stand for.
  EXPECT_FALSE(session.controlDown(kPadSouth, scene::Control::Space));
  EXPECT_EQ(session.keyUp(kPadSouth), To::Game);
  EXPECT_FALSE(session.controlDown(kPadEast, scene::Control::Jump));
  EXPECT_EQ(session.keyUp(kPadEast), To::Game);
  EXPECT_EQ(form.typed, " j");
  EXPECT_EQ(form.releases, 2);
}

TEST_F(GameSessionTest, KeysGoToTheGameAndNeverFromABoxToIt) {
  // Start-up fails: a box opens, and the page shows the game behind it.
  session.start([] { throw scene::Error("Bitmap image is not valid"); });
  ASSERT_EQ(boxes.openBoxes().size(), 1u);
  EXPECT_EQ(boxes.openBoxes()[0].text, "Bitmap image is not valid.");
  EXPECT_TRUE(turnAt(Time(0)));
  // The ticks go on behind the box; the keys are the box's.
  EXPECT_TRUE(turnAt(milliseconds(250)));
  EXPECT_EQ(session.keyDown(kJ, ""), To::Box);
  EXPECT_EQ(session.keyText("j"), To::Box);
  EXPECT_EQ(session.keyUp(kJ), To::Box);
  // Enter goes to the box, which closes; its release is still the box's.
  EXPECT_EQ(session.keyDown(kEnter, "\r"), To::Box);
  boxes.closeAll();
  EXPECT_EQ(session.keyUp(kEnter), To::Box);
  EXPECT_EQ(form.typed, "");
  EXPECT_EQ(form.releases, 0);
  // Now keys are the game's, typed by the key or by its text.
  EXPECT_EQ(session.keyDown(kEnter, "\r"), To::Game);
  EXPECT_EQ(session.keyUp(kEnter), To::Game);
  EXPECT_EQ(session.keyDown(kJ, ""), To::Game);
  EXPECT_EQ(session.keyText("j"), To::Game);
  EXPECT_EQ(session.keyUp(kJ), To::Game);
  EXPECT_EQ(form.typed, "\rj");
  EXPECT_EQ(form.releases, 2);
  // Aimed at a box's own window, everything is the box's.
  EXPECT_EQ(session.keyDown(kJ, "j", true), To::Box);
  EXPECT_EQ(session.keyText("j", true), To::Box);
  EXPECT_EQ(session.keyUp(kJ, true), To::Box);
  EXPECT_EQ(form.typed, "\rj");
  EXPECT_EQ(bugLog, "");
}

TEST_F(GameSessionTest, AKeyHeldInTheGameAndLetGoInABoxWindowIsTheBoxs) {
  session.windowShown();
  EXPECT_EQ(session.keyDown(kJ, "j"), To::Game);
  // A box opens and takes the keys: J, still held, goes up in the box's window.
  session.loop().handle([] { throw scene::Error("Bitmap image is not valid"); });
  ASSERT_TRUE(boxes.anyOpen());
  EXPECT_EQ(session.keyUp(kJ, true), To::Box);
  boxes.closeAll();
  EXPECT_EQ(form.typed, "j");
  EXPECT_EQ(form.releases, 0) << "the hero jumps only for a release in the game's window";
  // The box gone, J is the game's again, down and up.
  EXPECT_EQ(session.keyDown(kJ, "j"), To::Game);
  EXPECT_EQ(session.keyUp(kJ), To::Game);
  EXPECT_EQ(form.typed, "jj");
  EXPECT_EQ(form.releases, 1);
}

// A pad's other face buttons are letters: struck into a box, alone or together,
// they leave it open; the bottom button closes it as the space bar does.
TEST_F(GameSessionTest, APadsJumpButtonsLeaveABoxOpenAsALetterDoes) {
  using B = scene::PadButton;
  session.start([] { throw scene::Error("Bitmap image is not valid"); });
  session.windowShown();
  scene::PadButtons pads;
  int closed = 0;
  const auto closeTop = [&] {
    ++closed;
    boxes.closeAll();
  };
  for (const B button : {B::East, B::West, B::North}) {
    session.padChanges(pads.press(0, button), closeTop);
    session.padChanges(pads.release(0, button), closeTop);
  }
  session.padChanges(pads.set(0, scene::PadButtons::bit(B::East) | scene::PadButtons::bit(B::West) |
                                     scene::PadButtons::bit(B::North)),
                     closeTop);
  session.padChanges(pads.set(0, 0), closeTop);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(boxes.anyOpen());
  session.padChanges(pads.press(0, B::South), closeTop);
  EXPECT_EQ(closed, 1);
  session.padChanges(pads.release(0, B::South), closeTop);
  EXPECT_EQ(form.typed, "");
  EXPECT_EQ(form.releases, 0);
}

// A platform's loop in miniature: wake, take a turn (the due ticks, a frame
// if one is due, showing it takes `presentCost`), sleep as planned. A 5 ms timer
// changes the caption on every tick, like the fall.
class PacedLoopTest : public GameSessionTest {
 protected:
  struct Frame {
    Time start;
    Time done;
  };

  void run(Time until, Time presentCost) {
    form.addTimer(5, [&] {
      label.setCaption(std::string(++fastTicks % 50, '#'));
      if (const auto due = dueBefore; due && clock.now() > *due) {
        lateness = std::max(lateness, clock.now() - *due);
      }
    });
    while (clock.now() <= until) {
      dueBefore = session.nextTick();
      const Time now = clock.now();
      if (turnAt(now, presentCost)) {
        frames.push_back({now, clock.now()});
      }
      const scene::WaitPlan plan = scene::planWait(clock.now(), session.wakeAt());
      ASSERT_FALSE(plan.forever);
      if (!plan.now) {
        clock.set(plan.sleepUntil);
      }
      ++wakeUps;
    }
  }

  int fastTicks = 0;
  int wakeUps = 0;
  std::optional<Time> dueBefore;
  Time lateness{0};
  std::vector<Frame> frames;
};

TEST_F(PacedLoopTest, ASecondOfFiveMsTicksGivesOneFramePerRefreshAndNoLateTick) {
  run(std::chrono::seconds(1), milliseconds(1));
  EXPECT_EQ(fastTicks, 200);
  // 60 pictures a second, give or take the first frame and the wait for ticks.
  EXPECT_GE(frames.size(), 55u);
  EXPECT_LE(frames.size(), 61u);
  for (std::size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i].start - frames[i - 1].start, kRefresh) << "frame " << i;
  }
  // After the first frame has shown what a frame costs, none runs into a tick.
  for (std::size_t i = 1; i < frames.size(); ++i) {
    const Time sinceTick = frames[i].start % milliseconds(5);
    EXPECT_LE(sinceTick + (frames[i].done - frames[i].start), milliseconds(5)) << "frame " << i;
  }
  EXPECT_EQ(lateness, Time(0));
  // It sleeps between ticks instead of spinning: a wake-up per tick and frame.
  EXPECT_LE(wakeUps, 200 + 2 * static_cast<int>(frames.size()) + 2);
}

}  // namespace
}  // namespace testing_support
