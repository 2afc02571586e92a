// What changed in a window since its last frame, as the frame pacer weighs it:
// with reduced motion, a frame whose only change that shows is a picture
// taking another (the fall's wall frames) may wait; any other change goes at
// once.
#pragma once

namespace scene {

struct Changes {
  bool any = false;      // anything at all: the window draws a frame anew
  bool seen = false;     // a change that shows, other than a picture's swap
  bool swapped = false;  // a picture on show took another picture

  Changes& operator|=(const Changes& more) {
    any = any || more.any;
    seen = seen || more.seen;
    swapped = swapped || more.swapped;
    return *this;
  }
};

// A change of unknown kind: it shows.
inline constexpr Changes kSeenChange{true, true, false};
// A change nobody sees: a hidden element, or one beyond the window's edges.
inline constexpr Changes kUnseenChange{true, false, false};
// A picture on show took another picture.
inline constexpr Changes kPictureSwap{true, false, true};

}  // namespace scene
