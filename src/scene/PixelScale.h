// Playing on a large screen: the whole game window drawn N times larger, each
// game pixel an N x N block, so it stays crisp. Only the picture grows; the
// game's coordinates, sizes and timing stay those of its own client area.
//
// This decides the factor (from the command line or the desktop's setting)
// and where the frame goes in a window of any size; the platform only copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scene/Framebuffer.h"

namespace scene {

// The largest factor anyone can ask for: 8 times 639 x 475 is wider than an
// 8K screen.
constexpr int kMaxPixelScale = 8;

// A whole factor from 1 to kMaxPixelScale written as plain digits ("2"), or
// nothing.
std::optional<int> parsePixelScale(std::string_view text);

// The factor the desktop asks for: GDK_SCALE when it holds a whole factor
// (`gdkScale`, empty when unset), else from the X resource Xft.dpi (`xftDpi`,
// empty when unset): 96 dots per inch is 1, from 144 (one and a half) on at
// least 2, and above that the dpi / 96 rounded down. Anything unreadable
// counts as unset. Never more than kMaxPixelScale.
int desktopPixelScale(std::string_view gdkScale, std::string_view xftDpi);

// The largest whole factor at which a frame of `frameWidth` x `frameHeight`
// fits in `width` x `height`; 1 when not even that fits.
int largestFittingScale(int frameWidth, int frameHeight, int width, int height);

// The factor the game window is made at.
struct WindowScale {
  int scale = 1;
  // Why the factor asked for on the command line is not the one used, in one
  // line without the program's title; empty when it is.
  std::string notice;
};

// The factor for a window whose client area is `clientWidth` x
// `clientHeight`: `asked` (the command line's; 0 when none, and then
// `desktop`, the desktop's), lowered to the largest at which the client area
// fits in `usable` (the screen less panels and docks) when the desktop tells
// it. Lowering the desktop's factor goes without a word; lowering one the
// player asked for says so. A window larger than the screen at factor 1 still
// gets 1 (it moves to show its title bar, as the game's own window does).
WindowScale chooseWindowScale(int asked, int desktop, int clientWidth, int clientHeight,
                              const std::optional<Rect>& usable);

// Where a frame goes in a window of `windowWidth` x `windowHeight`: scaled by
// the largest whole factor that fits and centred (the rest of the window is
// black). A window smaller than the frame shows it unscaled from its top-left
// corner, cut at the window's edges, as the game has always done.
struct FramePlacement {
  int scale = 1;
  Rect area;  // in window pixels: the scaled frame (may reach past the window)
  // Whether the frame is shown at its own size from the window's top-left
  // and covers the whole window: a plain copy, as on the game's own window.
  bool plain(int windowWidth, int windowHeight) const {
    return scale == 1 && area.left == 0 && area.top == 0 && area.width >= windowWidth &&
           area.height >= windowHeight;
  }
};
FramePlacement placeFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight);

// Writes `frame` scaled by `scale` (each pixel an N x N block) into 32-bit
// pixels of the same format at `target`, `targetPitch` bytes a row, with the
// frame's top-left at (`left`, `top`) of a target of `targetWidth` x
// `targetHeight`; whatever falls outside it is cut off.
void scaleFrame(const Framebuffer& frame, int scale, std::uint32_t* target, int targetPitch,
                int targetWidth, int targetHeight, int left, int top);

}  // namespace scene
