// The controls beyond the keyboard, each one key of it, so that the key rules
// (scene/TypedKeys.h) stay the only rules: the page's two touch controls and
// a game pad's buttons.
// - "Space" is the space bar: it types " " and every release is one release;
// - "Jump" is any other key: a letter, typed as it goes down, and the hero
//   jumps when it is let go;
// - "Enter" is the Enter key, which also closes an error box.
// A pad's bottom face button is the space bar, its other face buttons are
// "Jump" and Start is Enter; its other buttons do nothing at all (a shoulder
// button let go must not jump, as Shift's release would).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/TypedKeys.h"

namespace scene {

enum class Control : std::uint8_t { Space, Jump, Enter };

// The key a control stands for, and the text that key sends.
struct ControlKey {
  KeyStroke stroke;
  std::string_view text;
};
ControlKey keyOfControl(Control control);

// What a control types as it goes down, by the key rules.
std::string typedByControl(Control control);

// A pad's buttons by where they sit, as SDL's game controller and the
// browser's standard mapping both lay them out (the bottom face button is A on
// the common layout).
enum class PadButton : std::uint8_t {
  South,
  East,
  West,
  North,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  LeftTrigger,
  RightTrigger,
  Up,
  Down,
  Left,
  Right,
  Count,
};

// The control a pad button is; nothing for the buttons the game leaves alone.
std::optional<Control> padControl(PadButton button);

// The buttons each pad holds down, so that a platform hears each press and
// release once however it learns of them (an event per button, or the
// pressed buttons at each animation frame), and a pad that goes away lets go
// of what it held. Only the buttons that are controls are kept.
class PadButtons {
 public:
  // Key codes for the pads' buttons start here, above every platform's own
  // key codes (SDL's scan codes, the page's key numbers).
  static constexpr int kFirstCode = 1 << 20;

  struct Change {
    int code;  // the key code this button of this pad goes down and up as
    Control control;
    bool down;
  };

  // `pressed` is every button of `pad` down now, a bit each
  // (1 << PadButton). The changes since the last word about the pad: the
  // releases first, then the presses, each in button order.
  std::vector<Change> set(int pad, std::uint32_t pressed);
  std::vector<Change> press(int pad, PadButton button);
  std::vector<Change> release(int pad, PadButton button);
  // The pad went away: whatever it held is let go.
  std::vector<Change> unplug(int pad) { return set(pad, 0); }

  static std::uint32_t bit(PadButton button) { return 1u << static_cast<unsigned>(button); }

 private:
  std::map<int, std::uint32_t> held_;  // by pad, only the buttons that are controls
};

}  // namespace scene
