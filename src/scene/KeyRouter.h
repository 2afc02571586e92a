// Which key events are the game's and which belong to an open error box. The
// rules every platform's loop shares:
// - while any box is open, a key that goes down is the box's (the box the
//   event was aimed at, else the one on top);
// - a key that went down into a box stays the box's until it is released:
//   its text and its release never reach the game, even when the box has
//   closed by then (so the Enter that closes a box does not make the hero
//   jump);
// - everything aimed at a box's own window is the box's.
// What goes to the game still passes the event loop, which drops keys while a
// box is open (a key pressed before the box opened and let go behind it).
#pragma once

#include <set>

#include "scene/ErrorBoxes.h"

namespace scene {

class KeyRouter {
 public:
  enum class To { Game, Box };

  explicit KeyRouter(const ErrorBoxes& boxes) : boxes_(boxes) {}

  // `key` names the physical key in the platform's own codes (a scan code);
  // `inBox` says the event was aimed at a box's own window.
  To keyDown(int key, bool inBox);
  // Text typed by the key that went down last.
  To text(bool inBox) const;
  To keyUp(int key, bool inBox);

 private:
  const ErrorBoxes& boxes_;
  std::set<int> boxKeys_;  // keys down that went down into a box
  bool textToBox_ = false;
};

}  // namespace scene
