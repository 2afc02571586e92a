// Time as the game clock sees it. The core never reads a clock of its own:
// each platform supplies a real one (the desktop's, the page's), tests and
// tools a virtual one they move by hand.
#pragma once

#include <chrono>
#include <optional>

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

// Another clock that can be stopped: while it stands still no time passes for
// the game, and when it goes on the game goes on where it was (a page that is
// hidden, where the browser would run the game's timers at a crawl).
class PausableClock final : public Clock {
 public:
  explicit PausableClock(const Clock& base) : base_(base) {}
  Time now() const override { return (stoppedAt_ ? *stoppedAt_ : base_.now()) - stoppedFor_; }
  void stop() {
    if (!stoppedAt_) {
      stoppedAt_ = base_.now();
    }
  }
  void go() {
    if (stoppedAt_) {
      stoppedFor_ += base_.now() - *stoppedAt_;
      stoppedAt_.reset();
    }
  }
  bool stopped() const { return stoppedAt_.has_value(); }
  // A time of this clock on the other clock's scale, as it stands now.
  Time onBase(Time t) const { return t + stoppedFor_; }

 private:
  const Clock& base_;
  std::optional<Time> stoppedAt_;
  Time stoppedFor_{0};
};

}  // namespace scene
