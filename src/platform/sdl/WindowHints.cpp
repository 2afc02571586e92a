// Motif window-manager hints and the EWMH window state, through SDL's X11
// handles.
#include "platform/sdl/WindowHints.h"

#include <SDL_syswm.h>

#include <algorithm>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace platform::sdl {

void askForCloseButtonOnly(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;  // not X11: the fixed size alone keeps the maximise button away
  }
  // _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
  constexpr unsigned long kFunctionsGiven = 1UL << 0;
  constexpr unsigned long kDecorationsGiven = 1UL << 1;
  constexpr unsigned long kMove = 1UL << 2;
  constexpr unsigned long kClose = 1UL << 5;
  constexpr unsigned long kBorder = 1UL << 1;
  constexpr unsigned long kTitle = 1UL << 3;
  constexpr unsigned long kMenu = 1UL << 4;
  const unsigned long hints[5] = {kFunctionsGiven | kDecorationsGiven, kMove | kClose,
                                  kBorder | kTitle | kMenu, 0, 0};
  Display* display = info.info.x11.display;
  const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, info.info.x11.window, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
#else
  (void)window;
#endif
}

bool isFullScreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  Display* display = info.info.x11.display;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, info.info.x11.window, state, 0, 64, False, XA_ATOM, &type,
                         &format, &count, &after, &data) != Success ||
      data == nullptr) {
    return false;
  }
  bool found = false;
  if (type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    found = std::find(atoms, atoms + count, fullScreen) != atoms + count;
  }
  XFree(data);
  return found;
#else
  (void)window;
  return false;
#endif
}

}  // namespace platform::sdl
