// The touch controls and the pad buttons as keys of the keyboard.
#include "scene/Controls.h"

namespace scene {

// The text is what the stroke types: a space for Space, "j" for Jump, and nothing for Enter.
ControlKey keyOfControl(Control control) {
  switch (control) {
    case Control::Space:
      return {{Key::Space, U' ', {}}, " "};
    case Control::Jump:
      return {{Key::Character, U'j', {}}, "j"};
    case Control::Enter:
      return {{Key::Enter, 0, {}}, ""};
  }
  // Reached only for a value outside the three enumerators.
  return {};
}

std::string typedByControl(Control control) {
  const ControlKey key = keyOfControl(control);
  return typedByStroke(key.stroke, key.text);
}

// The three other face buttons all jump; buttons not listed here are not controls.
std::optional<Control> padControl(PadButton button) {
  switch (button) {
    case PadButton::South:
      return Control::Space;
    case PadButton::East:
    case PadButton::West:
    case PadButton::North:
      return Control::Jump;
    case PadButton::Start:
      return Control::Enter;
    default:
      return std::nullopt;
  }
}

namespace {

constexpr int kButtons = static_cast<int>(PadButton::Count);

// The buttons that are controls, a bit each.
std::uint32_t controlButtons() {
  std::uint32_t mask = 0;
  for (int b = 0; b < kButtons; ++b) {
    if (padControl(static_cast<PadButton>(b))) {
      mask |= PadButtons::bit(static_cast<PadButton>(b));
    }
  }
  return mask;
}

}  // namespace

// Buttons that are not controls are masked off before anything else. A pad's entry is erased once
// nothing is held, so held_ lists only pads with a button down. All releases are reported before
// all presses. Each code is unique per pad and button: for pad 1, button b, it is kFirstCode +
// kButtons + b.
std::vector<PadButtons::Change> PadButtons::set(int pad, std::uint32_t pressed) {
  pressed &= controlButtons();
  std::uint32_t& held = held_[pad];
  const std::uint32_t was = held;
  held = pressed;
  if (pressed == 0) {
    held_.erase(pad);
  }
  std::vector<Change> changes;
  for (const bool down : {false, true}) {
    const std::uint32_t changed = down ? pressed & ~was : was & ~pressed;
    for (int b = 0; b < kButtons; ++b) {
      const auto button = static_cast<PadButton>(b);
      if ((changed & bit(button)) != 0) {
        // padControl cannot be empty here, because `pressed` was masked to control buttons.
        changes.push_back({kFirstCode + pad * kButtons + b, *padControl(button), down});
      }
    }
  }
  return changes;
}

std::vector<PadButtons::Change> PadButtons::press(int pad, PadButton button) {
  const auto it = held_.find(pad);
  // A pad with no entry counts as holding nothing. Pressing a button already held yields no
  // change.
  return set(pad, (it == held_.end() ? 0 : it->second) | bit(button));
}

std::vector<PadButtons::Change> PadButtons::release(int pad, PadButton button) {
  const auto it = held_.find(pad);
  return set(pad, (it == held_.end() ? 0 : it->second) & ~bit(button));
}

}  // namespace scene
