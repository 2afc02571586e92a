// Motif window-manager hints through SDL's X11 handles.
#include "platform/sdl/WindowHints.h"

#include <SDL_syswm.h>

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

}  // namespace platform::sdl
