// Time as the game clock sees it. The core never reads a clock of its own:
// each platform supplies a real one (the desktop's, the page's), tests and
// tools a virtual one they move by hand.
#pragma once

#include <chrono>

namespace scene {

// Microseconds since an arbitrary start; fine enough to keep 5 ms ticks exact.
using Time = std::chrono::microseconds;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Time now() const = 0;
};

// A clock that stands still until it is told to move.
class VirtualClock final : public Clock {
 public:
  Time now() const override { return now_; }
  void set(Time t) { now_ = t; }

 private:
  Time now_{0};
};

}  // namespace scene
