// Timers: the set-interval rule and the order in which due ticks are taken.
#include "scene/Timer.h"

namespace scene {

namespace {
// Milliseconds as the clock's Time, so they can be added to now().
Time toTime(std::uint32_t ms) {
  return std::chrono::milliseconds(ms);
}
}  // namespace

// The first tick falls one whole interval after creation.
Timer::Timer(Scheduler& scheduler, std::uint32_t intervalMs, std::function<void()> onTimer)
    : scheduler_(scheduler),
      intervalMs_(intervalMs),
      due_(scheduler.clock().now() + toTime(intervalMs)),
      onTimer_(std::move(onTimer)) {}

void Timer::setInterval(std::uint32_t intervalMs) {
  if (intervalMs == intervalMs_) {
    return;
  }
  intervalMs_ = intervalMs;
  due_ = scheduler_.clock().now() + toTime(intervalMs);
}

Timer& Scheduler::add(std::uint32_t intervalMs, std::function<void()> onTimer) {
  // Built with new because the constructor is private; std::make_unique could not reach it.
  timers_.push_back(std::unique_ptr<Timer>(new Timer(*this, intervalMs, std::move(onTimer))));
  return *timers_.back();
}

std::optional<Time> Scheduler::nextDue() const {
  std::optional<Time> next;
  for (const auto& t : timers_) {
    // An interval of 0 marks a stopped timer, which is never due.
    if (t->intervalMs_ != 0 && (!next || t->due_ < *next)) {
      next = t->due_;
    }
  }
  return next;
}

Timer* Scheduler::takeDue(Time now) {
  Timer* first = nullptr;
  for (const auto& t : timers_) {
    // Strict < keeps the earliest-created timer among equal due times.
    if (t->intervalMs_ != 0 && t->due_ <= now && (!first || t->due_ < first->due_)) {
      first = t.get();
    }
  }
  if (first == nullptr) {
    return nullptr;
  }
  // Keep the timer's rhythm, skipping every tick it missed.
  const Time interval = toTime(first->intervalMs_);
  // Nonzero interval here, so no division by zero. Example: interval 100 ms, due 1000, now 1250
  // gives missed 2, so due becomes 1300.
  const auto missed = (now - first->due_) / interval;
  first->due_ += interval * (missed + 1);
  return first;
}

}  // namespace scene
