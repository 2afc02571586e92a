// A window moved onto a monitor of another DPI, or whose monitor's DPI
// changed: the factor it takes there and where its frame goes. The factor is
// chosen as at start (PixelScale.h): the command line's, else the new DPI's,
// lowered to the largest whole factor that fits the new monitor. The frame
// goes where the system suggests; when the system's rectangle (its own
// guess, scaled from the old DPI) is not the size the game's factor makes,
// the frame keeps that rectangle's middle, so that the window stays on the
// monitor it is moving to.
#pragma once

#include <optional>

#include "scene/Framebuffer.h"
#include "scene/ScreenPlacement.h"

namespace scene {

// The desktop's factor for a monitor of `dpi` dots per inch: 96 is 1, from
// 144 on at least 2 (desktopPixelScale's rule).
int dpiPixelScale(int dpi);

// A client area of `clientWidth` x `clientHeight` with its frame of
// `borders`, placed on `suggested` (the whole frame's rectangle): that
// rectangle when it is the size, else the size centred on it. In screen
// pixels, the frame included.
Rect frameOnSuggested(int clientWidth, int clientHeight, FrameBorders borders, Rect suggested);

struct WindowAtDpi {
  int scale = 1;
  Rect frame;   // the whole window, its frame included
  Rect client;  // the client area, on screen
};

// The game window of `clientWidth` x `clientHeight` (its own client area,
// unscaled) at `dpi`: `asked` is the command line's factor (0 for none),
// `usable` the work area of the monitor `suggested` lies on (nothing when
// unknown), `borders` the frame at the new DPI.
WindowAtDpi windowAtDpi(int asked, int dpi, int clientWidth, int clientHeight, Rect suggested,
                        FrameBorders borders, const std::optional<Rect>& usable);

}  // namespace scene
