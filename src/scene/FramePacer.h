// When a platform shows a new frame of the game window, and how long its loop
// may sleep. The rules every platform's loop shares, kept here so that they
// run on the virtual clock in tests:
// - a frame only when something changed (or the window lost its pixels), at
//   most once per display refresh;
// - a frame that would run into the next tick waits until just after it, so
//   showing frames never makes a 5 ms tick late; but no frame waits more than
//   two refreshes for that;
// - on a page the browser's animation frames space the frames, and the pacer
//   only keeps them off the ticks (page());
// - with reduced motion (setCalm), a picture taking another is shown at most
//   twice a second: a frame whose only change that shows is such a swap (the
//   fall's wall frames, swapped on every tick) waits; any other change (the
//   prompt, the meter, the score, the street) goes at once and takes the swap
//   with it. The game's ticks are not touched: only which frames are shown;
// - the loop sleeps until the next tick or the waiting frame, whichever comes
//   first, and forever (until an event) when neither is due.
// The platform does the drawing and the sleeping; this only decides.
#pragma once

#include <chrono>
#include <optional>

#include "scene/Changes.h"
#include "scene/Clock.h"

namespace scene {

class FramePacer {
 public:
  // A display's pacing: `refresh` is the time between two of its pictures.
  explicit FramePacer(Time refresh);
  // A page's pacing: the page shows a frame only at an animation frame, which
  // the browser gives at most once per picture of the display, so the pacer
  // spaces nothing itself. It keeps a fresh change's frame off a tick about to
  // fall due (for the next animation frame), and lets one go at once whose
  // change has waited kPageTickWait already.
  static FramePacer page();
  static constexpr Time kPageTickWait = std::chrono::microseconds(8'332);
  // The time between two pictures of a display running at `hz` (60 when the
  // display won't say, i.e. for `hz` <= 0).
  static Time refreshOf(int hz);

  // The game changed something (`what`, by default a change that shows),
  // noticed at `now`.
  void contentChanged(Time now, const Changes& what = kSeenChange);
  // The desktop lost the window's pixels: the last frame must be shown again.
  void exposed();
  // The window has just been shown: its first frame goes at once.
  void windowShown();

  // Reduced motion, on or off: a frame that shows only a picture's swap waits
  // until kCalmSwapSpacing after the last frame that showed one. Twice a
  // second, so that with the frames that show a swap at once (the fall's
  // first wall, the landing's street) no second shows more than three.
  void setCalm(bool calm) { calm_ = calm; }
  bool calm() const { return calm_; }
  static constexpr Time kCalmSwapSpacing = std::chrono::milliseconds(500);

  struct Decision {
    bool present = false;  // show a frame now
    bool compose = false;  // draw it anew first (else the last frame again)
    // Calm, and the frame's only change that shows is a picture's swap (and
    // the window has its pixels): if drawn anew it is the frame shown last
    // (the pictures swapped back), it need not be shown, and unchanged()
    // says so.
    bool swapOnly = false;
  };
  // Whether to show a frame at `now`, when the next tick falls due at
  // `nextTick`. A frame that has to wait says when in frameDueAt().
  Decision decide(Time now, std::optional<Time> nextTick);
  // A frame decided on at `start` has been shown; showing it ended at `done`.
  void presented(Time start, Time done);
  // The frame decided on, drawn anew, is the frame shown last: nothing waits
  // to be shown, and no swap was.
  void unchanged();

  // Whether a frame waits to be shown: the window is shown, and the game
  // changed or the window lost its pixels since the last frame.
  bool frameWanted() const { return visible_ && (changed_ || exposed_); }
  // When a frame that waits is to be shown; nothing when none waits.
  std::optional<Time> frameDueAt() const { return frameDueAt_; }
  // When the loop has to be awake next: the next tick or the waiting frame.
  std::optional<Time> wakeAt(std::optional<Time> nextTick) const;

 private:
  FramePacer(Time spacing, Time longestWait);

  Time spacing_;      // the least time between two frames
  Time longestWait_;  // the longest a frame waits for a tick to pass
  bool visible_ = false;
  bool changed_ = false;  // the game changed something since the last frame
  bool exposed_ = false;  // the desktop lost the window's pixels
  Changes pending_;       // what changed since the last frame
  bool calm_ = false;
  bool showingAgain_ = false;  // the frame decided on is the last again, a swap waiting
  std::optional<Time> lastSwapShown_;
  Time changedSince_{0};
  std::optional<Time> lastPresent_;
  Time presentCost_{0};  // how long showing a frame takes, as last measured
  std::optional<Time> frameDueAt_;
};

// How a loop waits until `deadline`: first for events, in whole milliseconds
// (what event waits offer), then a plain sleep for the last fraction, which is
// precise enough to keep 5 ms ticks on time.
struct WaitPlan {
  bool forever = false;  // nothing is due: wait for the next event
  bool now = false;      // the deadline has passed: don't wait at all
  int eventWaitMs = 0;   // wait up to this long for an event (0: don't)
  Time sleepUntil{0};    // then, if no event came, sleep until this moment
};
WaitPlan planWait(Time now, std::optional<Time> deadline);

}  // namespace scene
