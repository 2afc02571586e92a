// How an error box looks on the desktops where the game draws its boxes
// itself (SDL's windows, Windows' own): white paper with the red error icon,
// the message wrapped beside it, the count of repeats under it, and a grey
// footer with the OK button. Drawn into a framebuffer of the box's client
// area; the platform only makes the window and shows the pixels.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "scene/Framebuffer.h"
#include "scene/Text.h"

namespace scene {

class ErrorBoxLook {
 public:
  // The face and size of the boxes' text.
  static const Font kFont;

  explicit ErrorBoxLook(const TextRasteriser& text);
  ~ErrorBoxLook();
  ErrorBoxLook(const ErrorBoxLook&) = delete;
  ErrorBoxLook& operator=(const ErrorBoxLook&) = delete;

  // The client size a box needs for `message` raised `count` times.
  struct Size {
    int width = 0;
    int height = 0;
  };
  Size sizeFor(std::string_view message, std::size_t count) const;

  // Draws the box into `frame` (a box's client area, at least sizeFor's size)
  // with the OK button up or pressed; returns where the button is.
  Rect draw(Framebuffer& frame, std::string_view message, std::size_t count, bool pressing) const;
  // Draws just the button again, up or pressed.
  void drawButton(Framebuffer& frame, Rect ok, bool pressing) const;

  // How far each box opens below and right of the one before it, in pixels;
  // after eight they start again.
  static int cascade(std::size_t boxesOpen);

 private:
  struct Icon;  // the error icon's masks, drawn once
  struct Lines;

  Lines layOut(std::string_view message, std::size_t count) const;

  const TextRasteriser& text_;
  std::unique_ptr<Icon> icon_;
};

}  // namespace scene
