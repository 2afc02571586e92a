// The error-box seam, and the rules for what a box says. A box is state, not a
// blocking call: the loop opens one and goes on; the player closes it later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace scene {

// Names one box. open() never gives the same id twice; 0 names no box.
using ErrorBoxId = std::uint64_t;

class ErrorBoxes {
 public:
  virtual ~ErrorBoxes() = default;
  // Opens one more box (error icon, one OK button) over the game. Returns 0
  // when no box could open (the message then went somewhere else).
  virtual ErrorBoxId open(std::string_view title, std::string_view text) = 0;
  // Whether that box is still open: false once the player has closed it.
  virtual bool isOpen(ErrorBoxId box) const = 0;
  // The open box's message was raised again, `count` times in all (2 or
  // more): the box says so under its message (errorBoxRepeatNote) and comes
  // to the front.
  virtual void repeat(ErrorBoxId box, std::size_t count) = 0;
  // While any box is open the game window takes no keys.
  virtual bool anyOpen() const = 0;
};

// Writes `line` and a line break to standard error, at once: where a
// message goes that nothing else can show.
void writeToStandardError(std::string_view line);

// The box's text: the message, with a full stop added when its last character
// sorts after "." (so "...directory" gets one, "...error." keeps its own).
std::string errorBoxText(std::string_view message);

// The line under the message of a box raised `count` times:
// "This happened 37 times."
std::string errorBoxRepeatNote(std::size_t count);

}  // namespace scene
