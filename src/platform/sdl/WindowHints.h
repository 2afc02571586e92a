// Asking the window manager for a frame with a close button only, and
// whether it shows the window full-screen.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// No minimise or maximise button and no resizing, where the window manager
// honours the Motif hints (on X11; elsewhere nothing happens). Must be called
// before the window is first shown, and after anything SDL does to the
// frame: SDL writes its own hints when it makes the window. Openbox takes
// only the move and resize of it and shows its minimise and (idle) maximise
// buttons on every normal window and dialog whatever it asks.
void askForCloseButtonOnly(SDL_Window* window);

// Whether the window manager shows `window` full-screen (_NET_WM_STATE on
// X11; false elsewhere). It asks the X server: call it when the window has
// moved or changed size, not every frame.
bool isFullScreen(SDL_Window* window);

// Makes `box` a dialog of `owner`'s: the window manager keeps it above the
// owner and, where it knows modal windows, lets no click on the owner bury
// it. On X11 that is WM_TRANSIENT_FOR, the dialog type and the modal state;
// on Wayland the parent, which needs both windows shown. Returns whether it
// was done (false on a desktop that has no such thing, or too early).
bool makeDialogOf(SDL_Window* box, SDL_Window* owner);

// Brings `window` to the front with the keyboard: the window manager's way
// first (it may refuse a program that is not in front), then X11's own,
// which is the only way when there is none. Neither is an error where the
// desktop has no such request (Wayland).
void takeKeyboard(SDL_Window* window);

// Whether `window` is there and shown.
bool isShown(SDL_Window* window);

}  // namespace platform::sdl
