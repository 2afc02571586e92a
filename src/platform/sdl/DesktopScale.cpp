// The desktop's scale setting.
#include "platform/sdl/DesktopScale.h"

#include <SDL_syswm.h>

#include <cstdlib>

#include "scene/PixelScale.h"

namespace platform::sdl {

int desktopScale(SDL_Window* window) {
  const char* gdkScale = std::getenv("GDK_SCALE");
  return scene::desktopPixelScale(gdkScale ? gdkScale : "", xftDpi(window));
}

std::string xftDpi(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return {};
  }
  // The database Xlib built from RESOURCE_MANAGER when the display opened:
  // no round trip to the server.
  const char* value = XGetDefault(info.info.x11.display, "Xft", "dpi");
  return value ? value : "";
#else
  (void)window;
  return {};
#endif
}

}  // namespace platform::sdl
