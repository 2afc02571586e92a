// Game pads on Windows, through XInput: each pad's buttons as the controls
// they are (scene/Controls.h), handed to the game's cycle like keys, as on
// the other platforms. XInput has no events: the loop asks for each pad's
// state, once a turn, and only while a pad is connected and the game is in
// front; an empty slot is asked about now and then, one slot a turn, since
// asking about one can take milliseconds on a real Windows. A pad pulled out
// lets go of every button it held, and so does the game going behind
// another program.
//
// The calls come through a small table (XInputCalls), so that the rules run
// on a fake XInput in the tests, natively too; XInputLibrary.h fills it
// from Windows' own DLL.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "scene/Clock.h"
#include "scene/Controls.h"
#include "scene/GameSession.h"

namespace platform::win32 {

// A pad's state as XInputGetState fills it (XINPUT_STATE, the same layout).
struct XInputPadState {
  std::uint32_t packet = 0;   // dwPacketNumber: grows when anything changed
  std::uint16_t buttons = 0;  // wButtons, XINPUT_GAMEPAD_* bits
  std::uint8_t leftTrigger = 0;
  std::uint8_t rightTrigger = 0;
  std::int16_t thumbLX = 0;
  std::int16_t thumbLY = 0;
  std::int16_t thumbRX = 0;
  std::int16_t thumbRY = 0;
};

// XInput's button bits (XINPUT_GAMEPAD_*).
namespace xinput {
inline constexpr std::uint16_t kDpadUp = 0x0001;
inline constexpr std::uint16_t kDpadDown = 0x0002;
inline constexpr std::uint16_t kDpadLeft = 0x0004;
inline constexpr std::uint16_t kDpadRight = 0x0008;
inline constexpr std::uint16_t kStart = 0x0010;
inline constexpr std::uint16_t kBack = 0x0020;
inline constexpr std::uint16_t kLeftThumb = 0x0040;
inline constexpr std::uint16_t kRightThumb = 0x0080;
inline constexpr std::uint16_t kLeftShoulder = 0x0100;
inline constexpr std::uint16_t kRightShoulder = 0x0200;
inline constexpr std::uint16_t kA = 0x1000;
inline constexpr std::uint16_t kB = 0x2000;
inline constexpr std::uint16_t kX = 0x4000;
inline constexpr std::uint16_t kY = 0x8000;
// XInputGetState's answer for an empty slot (ERROR_DEVICE_NOT_CONNECTED).
inline constexpr std::uint32_t kNotConnected = 1167;
}  // namespace xinput

// What the pads need of XInput. An empty getState: no XInput on this
// Windows, so no pads, and nothing said.
struct XInputCalls {
  // XInputGetState: 0 with the state of the pad in `slot` (0 to 3), else
  // an error (kNotConnected for an empty slot).
  std::function<std::uint32_t(std::uint32_t slot, XInputPadState& state)> getState;
};

// XInput's buttons as the core's pad buttons (PadButtons::bit each). XInput
// names them by where they sit on its pad (A is the bottom face button);
// its triggers are axes, and the game uses neither.
std::uint32_t padButtonsOf(std::uint16_t xinputButtons);

class XInputPads {
 public:
  static constexpr int kSlots = 4;  // XUSER_MAX_COUNT
  // An empty slot is asked about again after this long.
  static constexpr scene::Time kEmptySlotCheck = std::chrono::seconds(2);
  // While a pad is connected the loop is awake at least this often, so that
  // a tap is never missed while the game sleeps between ticks.
  static constexpr scene::Time kPollInterval = std::chrono::milliseconds(10);

  explicit XInputPads(XInputCalls calls) : calls_(std::move(calls)) {}

  // One turn of the loop at `now`: the connected pads' buttons into
  // `session` (`closeTopBox` closes the error box on top for a button that
  // closes one), and at most one empty slot asked about. Behind another
  // program nothing is asked, and whatever the pads held is let go.
  void poll(scene::Time now, scene::GameSession& session, const std::function<void()>& closeTopBox);
  // Whether the game (its window or a box) is the program in front
  // (WM_ACTIVATEAPP); it is until told otherwise.
  void inFront(bool front) { front_ = front; }

  // When the loop must poll again: the earlier of `other` (the game's own
  // wake-up) and the pads' next poll or slot check; nothing when neither
  // needs one.
  std::optional<scene::Time> wakeAt(std::optional<scene::Time> other) const;

  int connected() const;
  bool available() const { return static_cast<bool>(calls_.getState); }

 private:
  struct Slot {
    bool connected = false;
    scene::Time nextCheck{0};  // when an empty slot is asked about again
  };
  void unplug(int slot, scene::GameSession& session, const std::function<void()>& closeTopBox);

  XInputCalls calls_;
  std::array<Slot, kSlots> slots_{};
  scene::PadButtons buttons_;
  std::optional<scene::Time> lastPoll_;
  bool front_ = true;
};

}  // namespace platform::win32
