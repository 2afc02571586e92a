// Where the game window goes on the desktop: at the place it asks for, unless
// that would put part of it (its frame included) off the screen's usable
// area; then it moves just enough to fit.
#pragma once

#include "scene/Framebuffer.h"

namespace scene {

// The window manager's frame around a client area, in pixels on each side.
struct FrameBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// The top-left of the client area so that the client `wanted` with its
// `borders` lies inside `usable` (the screen less panels and docks), moved as
// little as possible from where it was wanted. A window larger than `usable`
// keeps its frame's top-left corner (the title bar, which moves it) on screen.
ScreenPoint placeOnScreen(Rect wanted, FrameBorders borders, Rect usable);

}  // namespace scene
