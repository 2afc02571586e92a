// Frame pacing and the loop's sleep.
#include "scene/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace scene {
namespace {

// Room left between a frame and the next tick, for the wake-up after it.
constexpr Time kPresentMargin = std::chrono::microseconds(300);
// The longest event wait asked for at once; a longer sleep simply wakes and
// waits again.
constexpr long long kLongestEventWaitMs = 1 << 30;

}  // namespace

FramePacer::FramePacer(Time refresh) : FramePacer(refresh, 2 * refresh) {}

FramePacer::FramePacer(Time spacing, Time longestWait)
    : spacing_(spacing), longestWait_(longestWait) {}

FramePacer FramePacer::page() {
  return {Time::zero(), kPageTickWait};
}

Time FramePacer::refreshOf(int hz) {
  return std::chrono::duration_cast<Time>(std::chrono::seconds(1)) / (hz > 0 ? hz : 60);
}

void FramePacer::contentChanged(Time now, const Changes& what) {
  if (!changed_) {
    changed_ = true;
    changedSince_ = now;
  }
  pending_ |= what;
}

void FramePacer::exposed() {
  exposed_ = true;
}

void FramePacer::windowShown() {
  visible_ = true;
  exposed_ = true;
  lastPresent_.reset();
}

FramePacer::Decision FramePacer::decide(Time now, std::optional<Time> nextTick) {
  frameDueAt_.reset();
  showingAgain_ = false;
  if (!visible_ || !(changed_ || exposed_)) {
    return {};
  }
  if (lastPresent_ && now < *lastPresent_ + spacing_) {
    frameDueAt_ = *lastPresent_ + spacing_;  // at most one frame per refresh
    return {};
  }
  // Calm: a swap alone waits for its turn; the last frame, if the desktop
  // lost it, is shown again meanwhile.
  const bool swapOnly = calm_ && changed_ && pending_.swapped && !pending_.seen;
  Time changedSince = changedSince_;
  if (swapOnly && lastSwapShown_) {
    const Time turn = *lastSwapShown_ + kCalmSwapSpacing;
    if (now < turn) {
      frameDueAt_ = turn;
      showingAgain_ = exposed_;
      return {exposed_, false};
    }
    changedSince = std::max(changedSince, turn);
  }
  // A frame that would run into the next tick waits until just after it,
  // unless it has waited long enough already (two refreshes).
  const Time latest = changedSince + longestWait_;
  if (nextTick && *nextTick - now < presentCost_ + kPresentMargin && now < latest) {
    frameDueAt_ = std::min(*nextTick, latest);
    return {};
  }
  return {true, changed_, swapOnly && !exposed_};
}

void FramePacer::presented(Time start, Time done) {
  // Remember the dearest recent frame, forgetting it slowly: one slow frame
  // should keep the next few clear of the ticks too.
  presentCost_ = std::max(done - start, presentCost_ * 7 / 8);
  lastPresent_ = start;
  exposed_ = false;
  if (std::exchange(showingAgain_, false)) {
    return;  // the last frame again: the swap still waits its turn
  }
  if (changed_ && pending_.swapped) {
    lastSwapShown_ = start;
  }
  changed_ = false;
  pending_ = {};
}

void FramePacer::unchanged() {
  changed_ = false;
  pending_ = {};
  frameDueAt_.reset();
}

std::optional<Time> FramePacer::wakeAt(std::optional<Time> nextTick) const {
  if (frameDueAt_ && nextTick) {
    return std::min(*frameDueAt_, *nextTick);
  }
  return frameDueAt_ ? frameDueAt_ : nextTick;
}

WaitPlan planWait(Time now, std::optional<Time> deadline) {
  WaitPlan plan;
  if (!deadline) {
    plan.forever = true;
    return plan;
  }
  const Time left = *deadline - now;
  if (left <= Time::zero()) {
    plan.now = true;
    return plan;
  }
  const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
  if (wholeMs > kLongestEventWaitMs) {
    // Wake up after the longest wait and plan again, rather than sleep on
    // deaf to events.
    plan.eventWaitMs = static_cast<int>(kLongestEventWaitMs);
    plan.sleepUntil = now;
    return plan;
  }
  plan.eventWaitMs = static_cast<int>(wholeMs);
  plan.sleepUntil = *deadline;
  return plan;
}

}  // namespace scene
