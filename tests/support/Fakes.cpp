// The text rasteriser fakes of tests.
#include "Fakes.h"

namespace testing_support {

scene::TextImage ShadedText::render(std::string_view text, const scene::Font& font) const {
  // Takes width, height and coverage size from BlockText, then overwrites each pixel row-major
  // with coverageAt(x, y); with levels {0, 128, 255}, row 1 starts at 128.
  scene::TextImage image = BlockText::blankLine(text, font);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      image.coverage[static_cast<std::size_t>(y) * image.width + x] = coverageAt(x, y);
    }
  }
  return image;
}

}  // namespace testing_support
