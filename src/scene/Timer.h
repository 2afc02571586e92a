// Repeating timers and the scheduler that says which one is due. A timer is
// never switched off: the game "parks" one by giving it a long interval, and a
// parked timer still fires when that interval has passed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "scene/Clock.h"

namespace scene {

class Scheduler;

class Timer {
 public:
  // The interval in milliseconds. 0 means stopped (never fires).
  std::uint32_t interval() const { return intervalMs_; }

  // The same interval as now changes nothing: the running countdown goes on.
  // Another one restarts the countdown from now, so the next tick comes one
  // whole new interval later.
  void setInterval(std::uint32_t intervalMs);

  // When the next tick falls due (meaningless while stopped).
  Time due() const { return due_; }

  // Runs the timer's handler.
  void fire() const { onTimer_(); }

 private:
  friend class Scheduler;
  Timer(Scheduler& scheduler, std::uint32_t intervalMs, std::function<void()> onTimer);

  Scheduler& scheduler_;
  std::uint32_t intervalMs_;
  Time due_;
  std::function<void()> onTimer_;
};

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // A new timer that starts counting at once. Creation order breaks ties
  // between timers due at the same moment.
  Timer& add(std::uint32_t intervalMs, std::function<void()> onTimer);

  // The earliest moment any timer falls due; nothing when all are stopped.
  std::optional<Time> nextDue() const;

  // The timer to tick now, if any: the one due earliest, then the first
  // created. It is re-armed before it is returned, so that a handler setting
  // its own timer's interval wins over the regular re-arm. A timer that fell
  // due several times gives one tick; the missed ones are not made up.
  // Returns nullptr when nothing is due.
  Timer* takeDue(Time now);

  const Clock& clock() const { return clock_; }

 private:
  const Clock& clock_;
  std::vector<std::unique_ptr<Timer>> timers_;
};

}  // namespace scene
