// The game's error boxes on Windows: each a small window of our own, owned
// by the game window (so it stays above it and goes with it), with the
// program's title, the error icon, the message and an OK button, drawn as
// on the other desktops (scene::ErrorBoxLook). A box is state that the loop
// keeps, not a modal loop: ticks go on behind it, and further errors open
// further boxes or count themselves in the box that shows them. The keys
// that close a box (scene::closesErrorBox), its close button or a click on
// OK close one; the keyboard then goes to the box now on top, or the game.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/ErrorBoxLook.h"
#include "scene/ErrorBoxes.h"
#include "scene/Framebuffer.h"
#include "scene/Text.h"

namespace platform::win32 {

class ErrorBoxWindows final : public scene::ErrorBoxes {
 public:
  // Boxes are centred over `over` (the game window's client area on screen)
  // and owned by `owner` (the game window, or the program's while the game
  // window is hidden).
  ErrorBoxWindows(const scene::TextRasteriser& text, scene::Rect over, HWND owner);
  ~ErrorBoxWindows() override;
  ErrorBoxWindows(const ErrorBoxWindows&) = delete;
  ErrorBoxWindows& operator=(const ErrorBoxWindows&) = delete;

  scene::ErrorBoxId open(std::string_view title, std::string_view text) override;
  bool isOpen(scene::ErrorBoxId box) const override;
  void repeat(scene::ErrorBoxId box, std::size_t count) override;
  bool anyOpen() const override { return !boxes_.empty(); }
  std::size_t count() const { return boxes_.size(); }

  // The window of an open box; null for any other id.
  HWND windowOf(scene::ErrorBoxId box) const;
  // Whether `window` is one of the boxes.
  bool owns(HWND window) const;
  // A key going down in `window` (a box), or in the game window while boxes
  // are open (then the box on top takes it).
  void keyDown(HWND window, unsigned virtualKey, char32_t character);
  // The window the keyboard belongs to now.
  void setOwner(HWND owner) { owner_ = owner; }
  // Where boxes opened from now on are centred (the game window moved).
  void setOver(scene::Rect over) { over_ = over; }

 private:
  struct Box {
    HWND window = nullptr;
    scene::ErrorBoxId id = 0;
    std::string message;
    std::size_t count = 1;
    scene::Framebuffer frame{1, 1};
    scene::Rect ok;
    bool pressing = false;
  };

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT handle(Box& box, UINT message, WPARAM w, LPARAM l);
  Box* find(HWND window);
  void close(HWND window);
  void resize(Box& box);
  static void paint(const Box& box, HDC dc);

  scene::ErrorBoxLook look_;
  scene::Rect over_;
  HWND owner_;
  std::vector<std::unique_ptr<Box>> boxes_;  // the one on top last
  scene::ErrorBoxId lastId_ = 0;
};

}  // namespace platform::win32
