// The controls beyond the keyboard: what each stands for by the key rules,
// which pad buttons are which, the presses and releases a pad gives however
// the platform learns of them, and the clock a hidden page stops.
#include "scene/Controls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

#include "scene/Clock.h"

namespace {

using scene::Control;
using scene::PadButton;
using scene::PadButtons;
using std::chrono::milliseconds;

TEST(ControlsTest, EachControlTypesWhatItsKeyTypesAndOnlySpaceAndEnterCloseABox) {
  const struct {
    Control control;
    const char* typed;
    bool closesBox;
  } cases[] = {
      {Control::Space, " ", true},
      {Control::Jump, "j", false},
      {Control::Enter, "\r", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scene::typedByControl(c.control), c.typed) << static_cast<int>(c.control);
    EXPECT_EQ(scene::closesErrorBox(scene::keyOfControl(c.control).stroke.key), c.closesBox)
        << static_cast<int>(c.control);
  }
}

TEST(ControlsTest, TheBottomFaceButtonIsSpaceTheOthersJumpStartIsEnterTheRestNothing) {
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
    const auto button = static_cast<PadButton>(b);
    std::optional<Control> expected;
    switch (button) {
      case PadButton::South:
        expected = Control::Space;
        break;
      case PadButton::East:
      case PadButton::West:
      case PadButton::North:
        expected = Control::Jump;
        break;
      case PadButton::Start:
        expected = Control::Enter;
        break;
      default:
        break;
    }
    EXPECT_EQ(scene::padControl(button), expected) << "button " << b;
  }
}

// A change as the test writes it: pad, button, down.
struct Seen {
  int pad;
  PadButton button;
  bool down;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> seen(const std::vector<PadButtons::Change>& changes) {
  std::vector<Seen> out;
  constexpr int kButtons = static_cast<int>(PadButton::Count);
  for (const auto& c : changes) {
    const int index = c.code - PadButtons::kFirstCode;
    out.push_back({index / kButtons, static_cast<PadButton>(index % kButtons), c.down});
    EXPECT_EQ(c.control, scene::padControl(out.back().button));
  }
  return out;
}

TEST(PadButtonsTest, EachPressAndReleaseOnceWhateverWayItIsReported) {
  PadButtons pads;
  using B = PadButton;
  // Per button, as SDL reports them.
  EXPECT_EQ(seen(pads.press(0, B::South)), (std::vector<Seen>{{0, B::South, true}}));
  EXPECT_TRUE(pads.press(0, B::South).empty()) << "a held button is not pressed again";
  EXPECT_EQ(seen(pads.press(0, B::East)), (std::vector<Seen>{{0, B::East, true}}));
  EXPECT_EQ(seen(pads.release(0, B::South)), (std::vector<Seen>{{0, B::South, false}}));
  EXPECT_TRUE(pads.release(0, B::South).empty()) << "nor released again";
  // A shoulder button is no control: nothing, not even a release.
  EXPECT_TRUE(pads.press(0, B::LeftShoulder).empty());
  EXPECT_TRUE(pads.release(0, B::LeftShoulder).empty());

  // Whole states, as the page polls them: releases first, then presses.
  const auto state = [](std::initializer_list<B> buttons) {
    std::uint32_t mask = 0;
    for (B b : buttons) {
      mask |= PadButtons::bit(b);
    }
    return mask;
  };
  EXPECT_EQ(seen(pads.set(0, state({B::South, B::Start, B::RightTrigger}))),
            (std::vector<Seen>{{0, B::East, false}, {0, B::South, true}, {0, B::Start, true}}));
  EXPECT_TRUE(pads.set(0, state({B::South, B::Start})).empty());

  // Another pad's buttons are keys of their own.
  const auto other = pads.press(1, B::South);
  ASSERT_EQ(seen(other), (std::vector<Seen>{{1, B::South, true}}));
  EXPECT_NE(other[0].code, pads.press(0, B::West)[0].code);

  // A pad pulled out lets go of everything it held, and only its own.
  EXPECT_EQ(seen(pads.unplug(0)),
            (std::vector<Seen>{{0, B::South, false}, {0, B::West, false}, {0, B::Start, false}}));
  EXPECT_TRUE(pads.unplug(0).empty());
  EXPECT_EQ(seen(pads.unplug(1)), (std::vector<Seen>{{1, B::South, false}}));
}

TEST(PausableClockTest, NoTimePassesWhileStoppedAndItGoesOnWhereItWas) {
  scene::VirtualClock base;
  base.set(milliseconds(1000));
  scene::PausableClock clock(base);
  EXPECT_EQ(clock.now(), milliseconds(1000));
  base.set(milliseconds(1500));
  clock.stop();
  base.set(milliseconds(9000));
  clock.stop();  // stopped already: the first stop counts
  EXPECT_TRUE(clock.stopped());
  EXPECT_EQ(clock.now(), milliseconds(1500));
  clock.go();
  EXPECT_FALSE(clock.stopped());
  EXPECT_EQ(clock.now(), milliseconds(1500));
  base.set(milliseconds(9100));
  clock.go();  // going already: nothing changes
  EXPECT_EQ(clock.now(), milliseconds(1600));
  // Its times on the base clock's scale, for a platform's timers.
  EXPECT_EQ(clock.onBase(milliseconds(1700)), milliseconds(9200));
}

// A page hidden, shown, hidden again: each pause adds to the time the clock
// stood still, so the game goes on where it was after every one.
TEST(PausableClockTest, EachPauseAddsToTheTimeItStoodStill) {
  scene::VirtualClock base;
  scene::PausableClock clock(base);
  const struct {
    int stopAtMs;
    int goAtMs;
    int thenMs;  // the clock when the base stands at goAtMs + 100
  } pauses[] = {{1000, 3000, 1100}, {4000, 7000, 2100}, {7500, 7600, 2600}};
  for (const auto& p : pauses) {
    base.set(milliseconds(p.stopAtMs));
    clock.stop();
    base.set(milliseconds(p.goAtMs));
    clock.go();
    base.set(milliseconds(p.goAtMs + 100));
    EXPECT_EQ(clock.now(), milliseconds(p.thenMs)) << "after the pause at " << p.stopAtMs;
    EXPECT_EQ(clock.onBase(clock.now()), base.now());
  }
}

}  // namespace
