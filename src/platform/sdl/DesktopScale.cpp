// The desktop's scale setting.
#include "platform/sdl/DesktopScale.h"

#include <cstdlib>

#include "platform/sdl/X11Window.h"
#include "scene/PixelScale.h"

namespace platform::sdl {

int desktopScale(SDL_Window* window) {
  const char* gdkScale = std::getenv("GDK_SCALE");
  return scene::desktopPixelScale(gdkScale ? gdkScale : "", xftDpi(window));
}

std::string xftDpi(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const std::optional<X11Window> x11 = x11WindowOf(window);
  if (!x11) {
    return {};
  }
  // The database Xlib built from RESOURCE_MANAGER when the display opened:
  // no round trip to the server.
  const char* value = XGetDefault(x11->display, "Xft", "dpi");
  return value ? value : "";
#else
  (void)window;
  return {};
#endif
}

}  // namespace platform::sdl
