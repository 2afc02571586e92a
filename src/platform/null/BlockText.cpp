// Blocks for characters.
#include "platform/null/BlockText.h"

#include <cstddef>

namespace platform::null {

scene::TextImage BlockText::blankLine(std::string_view text, const scene::Font& font) {
  scene::TextImage image;
  image.width = cellWidth(font) * static_cast<int>(text.size());
  image.height = lineHeight(font);
  image.coverage.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  return image;
}

scene::TextImage BlockText::render(std::string_view text, const scene::Font& font) const {
  const int cell = cellWidth(font);
  scene::TextImage image = blankLine(text, font);
  // The inset is an eighth of the font height on every side: at 96 pixels it is 12, so each block
  // is inked over x0+12 to x0+35 and rows 12 to 94.
  const int inset = font.heightPx / 8;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A space keeps its cell's width but stays uninked.
    if (text[i] == ' ') {
      continue;
    }
    const int x0 = static_cast<int>(i) * cell;
    for (int y = inset; y < image.height - inset; ++y) {
      for (int x = x0 + inset; x < x0 + cell - inset; ++x) {
        image.coverage[static_cast<std::size_t>(y) * image.width + x] = 255;
      }
    }
  }
  return image;
}

}  // namespace platform::null
