// How an error box looks on the desktops where the game draws its boxes
// itself (SDL's windows, Windows' own): white paper with the red error icon,
// the message wrapped beside it, the count of repeats under it, and a grey
// footer with the OK button. Drawn into a framebuffer of the box's client
// area; the platform only makes the window and shows the pixels.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "scene/ErrorBoxStack.h"
#include "scene/Framebuffer.h"
#include "scene/Text.h"

namespace scene {

class ErrorBoxLook final : public ErrorBoxStack::Look {
 public:
  // The face and size of the boxes' text.
  static const Font kFont;

  explicit ErrorBoxLook(const TextRasteriser& text);
  ~ErrorBoxLook() override;
  ErrorBoxLook(const ErrorBoxLook&) = delete;
  ErrorBoxLook& operator=(const ErrorBoxLook&) = delete;

  Size sizeFor(std::string_view message, std::size_t count) const override;
  Rect draw(Framebuffer& frame, std::string_view message, std::size_t count,
            bool pressing) const override;
  void drawButton(Framebuffer& frame, Rect ok, bool pressing) const override;
  // 18 pixels a box; after eight boxes they start again.
  int cascade(std::size_t boxesOpen) const override;

 private:
  struct Icon;  // the error icon's masks, drawn once
  struct Lines;

  Lines layOut(std::string_view message, std::size_t count) const;

  const TextRasteriser& text_;
  std::unique_ptr<Icon> icon_;
};

}  // namespace scene
