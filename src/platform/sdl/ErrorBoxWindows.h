// The game's error boxes on the desktop: each a small window of its own with
// the program's title, an error icon, the message and an OK button. What the
// boxes do (their order, a repeat, the keys and clicks that close one, where
// each opens and its size) is the core's scene::ErrorBoxStack; this makes,
// paints, raises and closes SDL's windows for it.
//
// Boxes belong to the game window: each is its dialog (kept above it, modal
// where the window manager knows that), carries its icon, and takes the
// keyboard when it opens; when the box on top closes, the one now on top
// takes it, and the game window once the last is gone.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "bitmap/Picture.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TtfText.h"
#include "scene/ErrorBoxStack.h"

namespace platform::sdl {

class ErrorBoxWindows final : public scene::ErrorBoxStack {
 public:
  // Which window has the keyboard: SDL's own answer, or a test's.
  using KeyboardFocus = std::function<SDL_Window*()>;

  // Boxes are centred over `over` (the game window's client area on screen)
  // and belong to `owner`, the game window (none in tests), with its `icon`
  // (none: the desktop's own).
  ErrorBoxWindows(const TtfText& text, scene::Rect over, SDL_Window* owner = nullptr,
                  const scene::Picture& icon = {}, KeyboardFocus focus = &SDL_GetKeyboardFocus);
  ~ErrorBoxWindows() override;
  ErrorBoxWindows(const ErrorBoxWindows&) = delete;
  ErrorBoxWindows& operator=(const ErrorBoxWindows&) = delete;

  // Whether an event's window is one of the boxes.
  bool owns(Uint32 windowId) const { return boxOf(windowId) != 0; }
  // An event aimed at a box window: keys, mouse, close, exposure.
  void handle(const SDL_Event& event);
  // A key pressed in the game window while boxes are open: the box on top
  // takes it.
  void handleForNewest(const SDL_Event& event);

 private:
  struct Window {
    scene::ErrorBoxId box = 0;
    WindowHandle window;
    Uint32 id = 0;  // SDL's
  };

  // A new window, or a hidden spare one where closed windows are kept, made
  // the game window's dialog.
  void createWindow(const Box& box) override;
  // The frame straight onto the window's surface (again on exposure).
  void paintWindow(const Box& box, bool resized) override;
  // The window manager's way first, then X11's (takeKeyboard).
  void raiseWindow(const Box& box) override;
  // Destroyed, or hidden and kept where closed windows must stay.
  void closeWindow(const Box& closed, const Box* next) override;
  // Whether SDL's keyboard focus is the game window.
  bool keyboardAtGame() const override;

  scene::ErrorBoxId boxOf(Uint32 windowId) const;
  SDL_Window* windowOf(scene::ErrorBoxId box) const;

  SDL_Window* owner_;
  SurfaceHandle ownerIcon_;
  KeyboardFocus focus_;
  std::vector<Window> windows_;
  // Closed boxes' windows, hidden, for the next boxes to use, where a closed
  // window cannot safely be destroyed while the program runs.
  bool keepClosedWindows_ = false;
  std::vector<WindowHandle> spare_;
};

}  // namespace platform::sdl
