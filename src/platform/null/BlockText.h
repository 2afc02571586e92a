// Text on the null platform, where there are no fonts: every character is a
// solid block, so a frame with a caption still has ink where the caption is
// and costs about what drawing it costs on the desktop.
#pragma once

#include <string_view>

#include "scene/Text.h"

namespace platform::null {

// Every character a cell half as wide as the font's height and 107/96 of it
// high (the proportions of the real serif face's digits), inked inside an
// inset rectangle unless it is a blank.
class BlockText final : public scene::TextRasteriser {
 public:
  static int cellWidth(const scene::Font& font) { return font.heightPx / 2; }
  static int lineHeight(const scene::Font& font) { return font.heightPx * 107 / 96; }
  // A line of `text` with nothing inked yet: one cell a character.
  static scene::TextImage blankLine(std::string_view text, const scene::Font& font);

  scene::TextImage render(std::string_view text, const scene::Font& font) const override;
};

}  // namespace platform::null
