// Motif window-manager hints and the EWMH window state, through SDL's X11
// handles.
#include "platform/sdl/WindowHints.h"

#include <algorithm>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

#include "platform/sdl/X11Window.h"

namespace platform::sdl {

void askForCloseButtonOnly(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const std::optional<X11Window> x11 = x11WindowOf(window);
  if (!x11) {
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
  // The Motif fields in order: which fields are given, the functions allowed (move and close, so
  // no resize, minimise or maximise), and the decorations (border, title and window menu, without
  // resize handles or minimise and maximise buttons).
  const unsigned long hints[5] = {kFunctionsGiven | kDecorationsGiven, kMove | kClose,
                                  kBorder | kTitle | kMenu, 0, 0};
  // The property's type is the hint's own atom. Format 32 means Xlib takes each of the 5 elements
  // from a C long, which is why the array is unsigned long.
  const Atom motif = XInternAtom(x11->display, "_MOTIF_WM_HINTS", False);
  // Replace mode overwrites the hints SDL wrote when it made the window.
  XChangeProperty(x11->display, x11->window, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
#else
  (void)window;
#endif
}

bool isFullScreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  const std::optional<X11Window> x11 = x11WindowOf(window);
  if (!x11) {
    return false;
  }
  Display* display = x11->display;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Reads at most 64 atoms from offset 0 and leaves the property in place; a window with more
  // states has the rest unread.
  if (XGetWindowProperty(display, x11->window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                         &after, &data) != Success ||
      data == nullptr) {
    // A window with no _NET_WM_STATE at all comes back with no data, and counts as not
    // full-screen.
    return false;
  }
  bool found = false;
  // Xlib hands back format-32 data as an array of longs, which is the width of an Atom. Data of
  // another type or format is not searched.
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

bool makeDialogOf(SDL_Window* box, SDL_Window* owner) {
  // WM_TRANSIENT_FOR on X11, the toplevel's parent on Wayland.
  if (owner == nullptr || SDL_SetWindowModalFor(box, owner) != 0) {
    return false;
  }
#if defined(SDL_VIDEO_DRIVER_X11)
  if (const std::optional<X11Window> x11 = x11WindowOf(box)) {
    // SDL sets only the transient hint: the type and the modal state are
    // added before the box is mapped, when the window manager reads them.
    Display* display = x11->display;
    const Window window = x11->window;
    const Atom atom = XInternAtom(display, "ATOM", False);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, window, type, atom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    // Appending keeps any states already on the box and adds modal to them.
    XChangeProperty(display, window, state, atom, 32, PropModeAppend,
                    reinterpret_cast<const unsigned char*>(&modal), 1);
  }
#endif
  return true;
}

void takeKeyboard(SDL_Window* window) {
  // Raising comes first, so the window is in front when focus is asked for.
  SDL_RaiseWindow(window);
  SDL_SetWindowInputFocus(window);
}

bool isShown(SDL_Window* window) {
  return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
}

}  // namespace platform::sdl
