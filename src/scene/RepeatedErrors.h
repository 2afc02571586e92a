// One box per message on screen. A failing step that repeats (a missing
// "WALL2.bmp" fails every fall tick, for as long as the fall lasts) would
// otherwise open a window a tick, without end; instead the open box that
// already shows the message counts it and comes to the front. Every failure
// is still reported, and a message whose box the player has closed opens a
// new one the next time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scene/ErrorBoxes.h"

namespace scene {

class RepeatedErrors {
 public:
  explicit RepeatedErrors(ErrorBoxes& boxes) : boxes_(boxes) {}

  // Shows `text` under `title`: counted in the open box already showing that
  // title and text, or else in a box of its own. Returns the box that shows
  // it, 0 when none could open.
  ErrorBoxId show(std::string_view title, std::string_view text);

 private:
  struct Shown {
    std::string title;
    std::string text;
    ErrorBoxId box = 0;
    std::size_t count = 0;
  };

  ErrorBoxes& boxes_;
  std::vector<Shown> shown_;  // one per box of ours still open
};

}  // namespace scene
