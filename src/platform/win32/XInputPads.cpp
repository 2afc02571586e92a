// XInput's pads, asked about once a turn, into the game's cycle.
#include "platform/win32/XInputPads.h"

#include <algorithm>
#include <utility>

namespace platform::win32 {

// XInput bits found in the table are ORed in as the matching pad bits; other bits are ignored. For
// example, A with Start (0x1010) gives bit(South) | bit(Start).
std::uint32_t padButtonsOf(std::uint16_t xinputButtons) {
  using B = scene::PadButton;
  // clang-format off
  static constexpr std::pair<std::uint16_t, B> kButtons[] = {
      {xinput::kA, B::South},
      {xinput::kB, B::East},
      {xinput::kX, B::West},
      {xinput::kY, B::North},
      {xinput::kBack, B::Back},
      {xinput::kStart, B::Start},
      {xinput::kLeftThumb, B::LeftStick},
      {xinput::kRightThumb, B::RightStick},
      {xinput::kLeftShoulder, B::LeftShoulder},
      {xinput::kRightShoulder, B::RightShoulder},
      {xinput::kDpadUp, B::Up},
      {xinput::kDpadDown, B::Down},
      {xinput::kDpadLeft, B::Left},
      {xinput::kDpadRight, B::Right},
  };
  // clang-format on
  std::uint32_t pressed = 0;
  for (const auto& [bit, button] : kButtons) {
    if ((xinputButtons & bit) != 0) {
      pressed |= scene::PadButtons::bit(button);
    }
  }
  return pressed;
}

void XInputPads::unplug(int slot, scene::GameSession& session,
                        const std::function<void()>& closeTopBox) {
  // Releasing the slot's buttons yields changes that go to the session like any others.
  session.padChanges(buttons_.unplug(slot), closeTopBox);
}

void XInputPads::poll(scene::Time now, scene::GameSession& session,
                      const std::function<void()>& closeTopBox) {
  if (!calls_.getState) {
    return;
  }
  if (!front_) {
    // Behind another program the pads are that program's: let go once, ask
    // nothing (the loop wakes for the message that brings the game back).
    if (lastPoll_) {
      for (int slot = 0; slot < kSlots; ++slot) {
        unplug(slot, session, closeTopBox);
      }
      // Clearing lastPoll_ marks the release as done. Once back in front, wakeAt asks for a
      // connected pad at time 0, meaning at once, until a poll sets it again.
      lastPoll_.reset();
    }
    return;
  }
  lastPoll_ = now;
  // Only one empty slot is asked about per turn: the first due, in slot order. Others due wait for
  // later turns.
  bool askedEmpty = false;
  for (int slot = 0; slot < kSlots; ++slot) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (!s.connected) {
      if (askedEmpty || now < s.nextCheck) {
        continue;
      }
      askedEmpty = true;
      // The next check is set before asking, so a slot that stays empty is asked again only after
      // kEmptySlotCheck.
      s.nextCheck = now + kEmptySlotCheck;
    }
    XInputPadState state;
    // Any nonzero answer counts as empty, not only kNotConnected. A pad that was connected is
    // released and waits for the slot check like the rest.
    if (calls_.getState(static_cast<std::uint32_t>(slot), state) != 0) {
      if (s.connected) {
        s.connected = false;
        s.nextCheck = now + kEmptySlotCheck;
        unplug(slot, session, closeTopBox);
      }
      continue;
    }
    s.connected = true;
    session.padChanges(buttons_.set(slot, padButtonsOf(state.buttons)), closeTopBox);
  }
}

std::optional<scene::Time> XInputPads::wakeAt(std::optional<scene::Time> other) const {
  std::optional<scene::Time> ours;
  if (calls_.getState && front_) {
    for (const Slot& s : slots_) {
      // A connected pad wants the last poll plus kPollInterval; an empty slot wants its nextCheck.
      // For example, last poll 100 ms and game wake 150 ms give 110 ms.
      const scene::Time at =
          s.connected ? (lastPoll_ ? *lastPoll_ + kPollInterval : scene::Time{0}) : s.nextCheck;
      ours = ours ? std::min(*ours, at) : at;
    }
  }
  if (!ours) {
    return other;
  }
  return other ? std::min(*other, *ours) : *ours;
}

int XInputPads::connected() const {
  // Counts the slots marked connected as of the last poll.
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.connected; }));
}

}  // namespace platform::win32
