// The text seam: turns a caption into a coverage mask in a given font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

struct Font {
  std::string face;   // as the layout names it, e.g. "Times New Roman"
  int heightPx = 11;  // character height (the em), in pixels
};

// A line of text as the label draws it: its size is the label's size.
struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, 0 (background) to 255 (ink), top row first
};

class TextRasteriser {
 public:
  virtual ~TextRasteriser() = default;
  virtual TextImage render(std::string_view text, const Font& font) const = 0;
};

}  // namespace scene
