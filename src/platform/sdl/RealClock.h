// The game clock on the desktop: a monotonic clock that never jumps when the
// wall clock is set.
#pragma once

#include <chrono>

#include "scene/Clock.h"

namespace platform::sdl {

class RealClock final : public scene::Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}

  // Microseconds since this clock was made.
  scene::Time now() const override {
    return std::chrono::duration_cast<scene::Time>(std::chrono::steady_clock::now() - start_);
  }
  // The steady_clock moment that `t` stands for, for sleeping until it.
  std::chrono::steady_clock::time_point toSteady(scene::Time t) const { return start_ + t; }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace platform::sdl
