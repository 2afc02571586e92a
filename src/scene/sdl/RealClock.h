// The game clock on the desktop: a monotonic clock that never jumps when the
// wall clock is set.
#pragma once

#include <chrono>

#include "scene/Clock.h"

namespace scene::sdl {

class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}

  // Microseconds since this clock was made.
  Time now() const override {
    return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now() - start_);
  }
  // The steady_clock moment that `t` stands for, for sleeping until it.
  std::chrono::steady_clock::time_point toSteady(Time t) const { return start_ + t; }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace scene::sdl
