// Game pads on Windows, on a fake XInput: XInput's buttons by where they sit,
// a whole attempt played with a pad, pads plugged in and pulled out in any of
// the four slots, the game behind another program, and how often XInput is
// asked (an empty slot is slow to ask about on a real Windows).
#include "platform/win32/XInputPads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "Harness.h"
#include "game/Unit1.h"

namespace {

using platform::win32::XInputCalls;
using platform::win32::XInputPads;
using platform::win32::XInputPadState;
namespace xinput = platform::win32::xinput;
using scene::PadButton;
using scene::PadButtons;
using std::chrono::milliseconds;

TEST(XInputButtonsTest, EachButtonByWhereItSits) {
  struct Case {
    std::uint16_t xinput;
    PadButton button;
  };
  // clang-format off
  const Case cases[] = {
      {xinput::kA, PadButton::South},           {xinput::kB, PadButton::East},
      {xinput::kX, PadButton::West},            {xinput::kY, PadButton::North},
      {xinput::kStart, PadButton::Start},       {xinput::kBack, PadButton::Back},
      {xinput::kLeftThumb, PadButton::LeftStick}, {xinput::kRightThumb, PadButton::RightStick},
      {xinput::kLeftShoulder, PadButton::LeftShoulder},
      {xinput::kRightShoulder, PadButton::RightShoulder},
      {xinput::kDpadUp, PadButton::Up},         {xinput::kDpadDown, PadButton::Down},
      {xinput::kDpadLeft, PadButton::Left},     {xinput::kDpadRight, PadButton::Right},
  };
  // clang-format on
  std::uint32_t all = 0;
  std::uint16_t allXInput = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(platform::win32::padButtonsOf(c.xinput), PadButtons::bit(c.button))
        << "XInput bit " << std::hex << c.xinput;
    all |= PadButtons::bit(c.button);
    allXInput |= c.xinput;
  }
  EXPECT_EQ(platform::win32::padButtonsOf(allXInput), all);
  // The two bits XInput leaves unused name no button.
  EXPECT_EQ(platform::win32::padButtonsOf(0x0400 | 0x0800), 0u);
  // The bottom face button is the space bar, the others any other key, Start
  // closes a box.
  EXPECT_EQ(scene::padControl(PadButton::South), scene::Control::Space);
  EXPECT_EQ(scene::padControl(PadButton::North), scene::Control::Jump);
  EXPECT_EQ(scene::padControl(PadButton::Start), scene::Control::Enter);
}

// XInput with four slots, each empty or holding a pad with the buttons down
// now; it notes every slot it is asked about.
struct FakeXInput {
  std::array<std::optional<std::uint16_t>, XInputPads::kSlots> pads{};
  std::vector<std::uint32_t> asked;

  XInputCalls calls() {
    return {[this](std::uint32_t slot, XInputPadState& state) -> std::uint32_t {
      asked.push_back(slot);
      if (slot >= pads.size() || !pads[slot]) {
        return xinput::kNotConnected;
      }
      ++state.packet;
      state.buttons = *pads[slot];
      return 0;
    }};
  }
  std::ptrdiff_t askedAbout(std::uint32_t slot) const { return std::ranges::count(asked, slot); }
};

class XInputPadsTest : public ::testing::Test {
 protected:
  // The game with every picture; `withRoof` false leaves out the roof, so
  // that start-up opens a box.
  void start(bool withRoof = true) {
    for (const char* name : {"ROOF.bmp", "WALL1.bmp", "WALL2.bmp", "STREET.bmp", "LEG1.bmp",
                             "LEG2.bmp", "BORIM.bmp", "SPACE.bmp", "JUMP.bmp"}) {
      if (withRoof || std::string(name) != "ROOF.bmp") {
        game.folder.write(name, bmptest::solidBitmap(scene::rgb(10, 20, 30), 8, 8));
      }
    }
    session.start([this] { game.form.FormCreate(); });
    session.windowShown();
  }

  // One turn of the loop at the time it stands at, as Windows' loop runs it:
  // the pads, then the ticks due.
  void turn() {
    pads.poll(game.clock.now(), session, [this] { closeTop(); });
    session.runDueTicks();
  }
  // Turns every 5 ms (the game's shortest tick) until `ms` on the game's clock.
  void runTo(std::int64_t ms) {
    while (game.clock.now() < milliseconds(ms)) {
      game.clock.set(std::min<scene::Time>(game.clock.now() + milliseconds(5), milliseconds(ms)));
      turn();
    }
  }
  // The pad in `slot` holds `buttons` from the next turn on, which comes 5 ms
  // later.
  void hold(int slot, std::uint16_t buttons) {
    xinput.pads[static_cast<std::size_t>(slot)] = buttons;
    runTo(nowMs() + 5);
  }
  void tap(int slot, std::uint16_t button) {
    hold(slot, button);
    hold(slot, 0);
  }
  void pullOut(int slot) {
    xinput.pads[static_cast<std::size_t>(slot)].reset();
    runTo(nowMs() + 5);
  }
  // Plugged in, and turns until the pads have found it.
  void plugIn(int slot) {
    xinput.pads[static_cast<std::size_t>(slot)] = 0;
    const int before = pads.connected();
    const std::int64_t until = nowMs() + 2100;
    while (pads.connected() == before && nowMs() < until) {
      runTo(nowMs() + 5);
    }
    ASSERT_EQ(pads.connected(), before + 1) << "slot " << slot << " not found in 2.1 s";
  }

  void closeTop() {
    const auto open = game.boxes.openBoxes();
    if (!open.empty()) {
      game.boxes.close(open.back().id);
    }
  }
  std::int64_t nowMs() const { return game.nowMs(); }
  std::ptrdiff_t sounds(const std::string& name) const {
    return std::ranges::count(game.sound.played, name);
  }

  testing_support::Harness<TForm1> game;
  scene::GameSession session{game.form, game.boxes, game.text, scene::FramePacer::refreshOf(60),
                             "roofjump"};
  FakeXInput xinput;
  XInputPads pads{xinput.calls()};
};

// The walk, twelve points of charge, the jump, the fall and the score (what
// the meter held at the jump), all from a pad in the third slot; the next attempt starts as the
// first did.
TEST_F(XInputPadsTest, APadPlaysAWholeAttempt) {
  start();
  plugIn(2);
  runTo(4100);
  ASSERT_EQ(game.form.Image3.left(), 180) << "at the roof's edge";
  for (int i = 0; i < 12; ++i) {
    tap(2, xinput::kA);
  }
  EXPECT_EQ(game.form.Gauge1.value(), 12);
  EXPECT_EQ(sounds("JUMP.WAV"), 0);
  // Held a while (the meter drains a point at 4250), Y jumps when it is let
  // go.
  hold(2, xinput::kY);
  runTo(nowMs() + 100);
  EXPECT_EQ(sounds("JUMP.WAV"), 0);
  ASSERT_EQ(game.form.Gauge1.value(), 11);
  hold(2, 0);
  EXPECT_EQ(sounds("JUMP.WAV"), 1);
  const std::int64_t jumpedAt = nowMs();
  runTo(jumpedAt + 2000 + 6800 - 10);
  EXPECT_FALSE(game.form.Label4.visible());
  runTo(jumpedAt + 2000 + 6800 + 10);
  EXPECT_TRUE(game.form.Label4.visible());
  EXPECT_EQ(game.form.Label4.caption(), "011");
  EXPECT_EQ(sounds("DEATH.WAV"), 1);
  // Three seconds in the street, and the walk again.
  runTo(jumpedAt + 2000 + 6800 + 3010);
  EXPECT_FALSE(game.form.Label4.visible());
  EXPECT_EQ(game.form.Gauge1.value(), 0);
  EXPECT_TRUE(game.boxes.openBoxes().empty());
}

// Only Start closes the box start-up opened: a shoulder button does nothing
// and the other face buttons are letters, which a box leaves alone; the
// release of Start is the box's, not the game's.
TEST_F(XInputPadsTest, StartClosesABoxAndNothingElseOnThePadDoes) {
  start(false);
  ASSERT_EQ(game.boxes.openBoxes().size(), 1u);
  plugIn(0);
  for (const std::uint16_t button : {xinput::kLeftShoulder, xinput::kB, xinput::kX, xinput::kY,
                                     xinput::kBack, xinput::kDpadUp}) {
    tap(0, button);
    EXPECT_EQ(game.boxes.openBoxes().size(), 1u) << "button " << std::hex << button;
  }
  hold(0, xinput::kLeftShoulder | xinput::kStart);
  EXPECT_TRUE(game.boxes.openBoxes().empty());
  hold(0, 0);
  EXPECT_EQ(game.form.Gauge1.value(), 0);
  EXPECT_EQ(sounds("JUMP.WAV"), 0);
}

// Pulled out mid-charge, a pad lets go of the bottom button: the point its
// release gives, once; with the jump button held, the jump. Plugged in again
// it plays on.
TEST_F(XInputPadsTest, APadPulledOutLetsGoOfWhatItHeldAndPlaysOnWhenPluggedInAgain) {
  start();
  plugIn(1);
  runTo(4100);
  tap(1, xinput::kA);
  tap(1, xinput::kA);
  hold(1, xinput::kA);
  ASSERT_EQ(game.form.Gauge1.value(), 2) << "a point for each release";
  pullOut(1);
  EXPECT_EQ(pads.connected(), 0);
  EXPECT_EQ(game.form.Gauge1.value(), 3);
  runTo(4245);  // the meter drains a point at 4250
  EXPECT_EQ(game.form.Gauge1.value(), 3) << "let go once";
  plugIn(1);
  hold(1, xinput::kB);
  ASSERT_EQ(sounds("JUMP.WAV"), 0);
  pullOut(1);
  EXPECT_EQ(sounds("JUMP.WAV"), 1);
  runTo(nowMs() + 1000);
  EXPECT_EQ(sounds("JUMP.WAV"), 1);
}

// Four pads at once, each its own keys: two holding the bottom button give
// a point each as they let go, whichever lets go first.
TEST_F(XInputPadsTest, FourPadsPlayTogether) {
  start();
  for (int slot = 0; slot < XInputPads::kSlots; ++slot) {
    plugIn(slot);
  }
  EXPECT_EQ(pads.connected(), 4);
  runTo(4100);
  hold(0, xinput::kA);
  hold(3, xinput::kA);
  hold(0, 0);
  EXPECT_EQ(game.form.Gauge1.value(), 1);
  hold(3, 0);
  EXPECT_EQ(game.form.Gauge1.value(), 2);
  tap(2, xinput::kA);
  EXPECT_EQ(game.form.Gauge1.value(), 3);
  // The jump from another pad than the ones that charged.
  tap(1, xinput::kB);
  EXPECT_EQ(sounds("JUMP.WAV"), 1);
  // A fifth slot is never asked about.
  EXPECT_EQ(xinput.askedAbout(4), 0);
}

// Behind another program the pads are let go of and not asked about; back
// in front, the game hears them again.
TEST_F(XInputPadsTest, BehindAnotherProgramThePadsAreLetGoOfAndNotAsked) {
  start();
  plugIn(0);
  runTo(4100);
  hold(0, xinput::kA);
  ASSERT_EQ(game.form.Gauge1.value(), 0);
  pads.inFront(false);
  runTo(nowMs() + 5);
  EXPECT_EQ(game.form.Gauge1.value(), 1) << "the button let go";
  xinput.asked.clear();
  runTo(nowMs() + 5000);
  EXPECT_TRUE(xinput.asked.empty());
  EXPECT_EQ(pads.wakeAt(std::nullopt), std::nullopt) << "no wake-ups for the pads";
  const int drained = game.form.Gauge1.value();
  pads.inFront(true);
  runTo(nowMs() + 5);
  EXPECT_EQ(xinput.askedAbout(0), 1);
  EXPECT_EQ(game.form.Gauge1.value(), drained) << "still held: a press again, no release yet";
  hold(0, 0);
  EXPECT_EQ(game.form.Gauge1.value(), drained + 1);
}

// A connected pad is asked about once a turn; an empty slot at most one a
// turn and each every 2 s, however often the loop turns.
TEST_F(XInputPadsTest, EmptySlotsAreAskedAboutOneATurnAndEachEveryTwoSeconds) {
  start();
  xinput.pads[1] = 0;
  turn();
  EXPECT_EQ(xinput.asked, std::vector<std::uint32_t>{0});
  turn();
  EXPECT_EQ(xinput.asked, (std::vector<std::uint32_t>{0, 1}));
  EXPECT_EQ(pads.connected(), 1);
  turn();
  turn();
  EXPECT_EQ(xinput.asked, (std::vector<std::uint32_t>{0, 1, 1, 2, 1, 3}));
  // A thousand turns within the next two seconds: slot 1 every turn, the
  // empty ones not again until their two seconds are up ...
  xinput.asked.clear();
  for (int i = 0; i < 1000; ++i) {
    game.clock.set(game.clock.now() + std::chrono::microseconds(1999));
    turn();
  }
  EXPECT_EQ(xinput.askedAbout(1), 1000);
  EXPECT_EQ(xinput.asked.size(), 1000u);
  // ... and then one a turn again.
  game.clock.set(XInputPads::kEmptySlotCheck);
  xinput.asked.clear();
  turn();
  turn();
  EXPECT_EQ(xinput.asked, (std::vector<std::uint32_t>{0, 1, 1, 2}));
}

// The loop sleeps no longer than the pads allow: 10 ms with a pad
// connected, until the next slot check with none; and no pads at all change
// nothing.
TEST_F(XInputPadsTest, TheLoopWakesForThePadsOnlyAsOftenAsTheyNeed) {
  start();
  const scene::Time later = milliseconds(60'000);
  const scene::Time now = game.clock.now();
  for (int i = 0; i < XInputPads::kSlots; ++i) {
    turn();
  }
  EXPECT_EQ(pads.wakeAt(later), now + XInputPads::kEmptySlotCheck);
  EXPECT_EQ(pads.wakeAt(now + milliseconds(3)), now + milliseconds(3));
  xinput.pads[0] = 0;
  game.clock.set(now + XInputPads::kEmptySlotCheck);
  for (int i = 0; i < XInputPads::kSlots; ++i) {
    turn();  // slot 0 found, then the three others asked about, one a turn
  }
  ASSERT_EQ(pads.connected(), 1);
  EXPECT_EQ(pads.wakeAt(later), game.clock.now() + XInputPads::kPollInterval);
  EXPECT_EQ(pads.wakeAt(std::nullopt), game.clock.now() + XInputPads::kPollInterval);
}

TEST_F(XInputPadsTest, WithoutXInputThereAreNoPadsAndNothingChanges) {
  start();
  XInputPads none{XInputCalls{}};
  EXPECT_FALSE(none.available());
  none.poll(game.clock.now(), session, [] { FAIL() << "no box to close"; });
  EXPECT_EQ(none.connected(), 0);
  EXPECT_EQ(none.wakeAt(std::nullopt), std::nullopt);
  EXPECT_EQ(none.wakeAt(milliseconds(7)), milliseconds(7));
}

}  // namespace
