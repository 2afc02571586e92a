// The error-box seam, and the rules for what a box says. A box is state, not a
// blocking call: the loop opens one and goes on; the player closes it later.
#pragma once

#include <string>
#include <string_view>

namespace scene {

class ErrorBoxes {
 public:
  virtual ~ErrorBoxes() = default;
  // Opens one more box (error icon, one OK button) over the game.
  virtual void open(std::string_view title, std::string_view text) = 0;
  // While any box is open the game window takes no keys.
  virtual bool anyOpen() const = 0;
};

// The box's text: the message, with a full stop added when its last character
// sorts after "." (so "...directory" gets one, "...error." keeps its own).
std::string errorBoxText(std::string_view message);

}  // namespace scene
