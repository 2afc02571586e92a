// The game's error boxes on Windows: each a small window of our own, owned
// by the game window (so it stays above it and goes with it), with the
// program's title, the error icon, the message and an OK button, drawn as
// on the other desktops. What the boxes do (their order, a repeat, the keys
// and clicks that close one, where each opens and its size) is the core's
// scene::ErrorBoxStack; this makes, paints, raises and closes the windows
// for it. A box is state that the loop keeps, not a modal loop: ticks go on
// behind it.
#pragma once

#include <windows.h>

#include <vector>

#include "scene/ErrorBoxStack.h"
#include "scene/Text.h"

namespace platform::win32 {

class ErrorBoxWindows final : public scene::ErrorBoxStack {
 public:
  // Boxes are centred over `over` (the game window's client area on screen)
  // and owned by `owner` (the game window, or the program's while the game
  // window is hidden).
  ErrorBoxWindows(const scene::TextRasteriser& text, scene::Rect over, HWND owner);
  ~ErrorBoxWindows() override;
  ErrorBoxWindows(const ErrorBoxWindows&) = delete;
  ErrorBoxWindows& operator=(const ErrorBoxWindows&) = delete;

  // The window of an open box; null for any other id.
  HWND windowOf(scene::ErrorBoxId box) const;
  // Whether `window` is one of the boxes.
  bool owns(HWND window) const { return boxOf(window) != 0; }
  // A key going down in `window` (a box), or in the game window while boxes
  // are open (then the box on top takes it).
  void keyDown(HWND window, unsigned virtualKey, char32_t character);
  // The window the keyboard belongs to now.
  void setOwner(HWND owner) { owner_ = owner; }
  // Where boxes opened from now on are centred (the game window moved).

 private:
  struct Window {
    scene::ErrorBoxId box = 0;
    HWND window = nullptr;
  };

  // Owned by the owner window, its outer size such that the client area is
  // the frame's.
  void createWindow(const Box& box) override;
  // Invalidated: WM_PAINT copies the frame.
  void paintWindow(const Box& box, bool resized) override;
  void raiseWindow(const Box& box) override;
  // The keyboard goes on first, then the window is destroyed.
  void closeWindow(const Box& closed, const Box* next) override;
  // Whether the game window is in the foreground, or active.
  bool keyboardAtGame() const override;

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT handle(HWND window, scene::ErrorBoxId box, UINT message, WPARAM w, LPARAM l);
  scene::ErrorBoxId boxOf(HWND window) const;

  HWND owner_;
  std::vector<Window> windows_;
};

}  // namespace platform::win32
