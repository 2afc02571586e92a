// Keeping the game window on screen.
#include "scene/ScreenPlacement.h"

#include <algorithm>

namespace scene {
namespace {

// The start of a span of `length` that begins at `wanted`, moved into
// [low, high) as little as possible; a span too long for it starts at `low`.
int fitSpan(int wanted, int length, int low, int high) {
  return std::max(low, std::min(wanted, high - length));
}

}  // namespace

ScreenPoint placeOnScreen(Rect wanted, FrameBorders borders, Rect usable) {
  const int frameWidth = borders.left + wanted.width + borders.right;
  const int frameHeight = borders.top + wanted.height + borders.bottom;
  const int frameLeft =
      fitSpan(wanted.left - borders.left, frameWidth, usable.left, usable.right());
  const int frameTop = fitSpan(wanted.top - borders.top, frameHeight, usable.top, usable.bottom());
  return {frameLeft + borders.left, frameTop + borders.top};
}

}  // namespace scene
