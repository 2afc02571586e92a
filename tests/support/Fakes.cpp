// The text rasterisers used by tests.
#include "Fakes.h"

namespace testing_support {

namespace {

// A line of `text` with nothing inked yet: one cell a character.
scene::TextImage blankLine(std::string_view text, const scene::Font& font) {
  scene::TextImage image;
  image.width = BlockText::cellWidth(font) * static_cast<int>(text.size());
  image.height = BlockText::lineHeight(font);
  image.coverage.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  return image;
}

}  // namespace

scene::TextImage BlockText::render(std::string_view text, const scene::Font& font) const {
  const int cell = cellWidth(font);
  scene::TextImage image = blankLine(text, font);
  const int inset = font.heightPx / 8;
  for (std::size_t i = 0; i < text.size(); ++i) {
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

scene::TextImage ShadedText::render(std::string_view text, const scene::Font& font) const {
  scene::TextImage image = blankLine(text, font);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      image.coverage[static_cast<std::size_t>(y) * image.width + x] = coverageAt(x, y);
    }
  }
  return image;
}

}  // namespace testing_support
