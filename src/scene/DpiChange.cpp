// The factor and the place of a window at a new DPI.
#include "scene/DpiChange.h"

#include <string>

#include "scene/PixelScale.h"

namespace scene {

// Reuses desktopPixelScale's rule by handing it the DPI as decimal text, so a DPI gets the same
// factor the desktop's own rule gives it.
int dpiPixelScale(int dpi) {
  return desktopPixelScale("", std::to_string(dpi));
}

Rect frameOnSuggested(int clientWidth, int clientHeight, FrameBorders borders, Rect suggested) {
  const int width = borders.left + clientWidth + borders.right;
  const int height = borders.top + clientHeight + borders.bottom;
  // Half the difference each side, rounded down.
  const auto half = [](int d) { return d >= 0 ? d / 2 : -((1 - d) / 2); };
  return {suggested.left + half(suggested.width - width),
          suggested.top + half(suggested.height - height), width, height};
}

WindowAtDpi windowAtDpi(int asked, int dpi, int clientWidth, int clientHeight, Rect suggested,
                        FrameBorders borders, const std::optional<Rect>& usable) {
  WindowAtDpi at;
  at.scale = chooseWindowScale(asked, dpiPixelScale(dpi), clientWidth, clientHeight, usable).scale;
  const int width = clientWidth * at.scale;
  const int height = clientHeight * at.scale;
  at.frame = frameOnSuggested(width, height, borders, suggested);
  // The client area sits inside the frame, shifted right and down by the left and top borders.
  at.client = {at.frame.left + borders.left, at.frame.top + borders.top, width, height};
  return at;
}

}  // namespace scene
