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
  // How wide `text` is drawn on one line, in pixels: render()'s width, which
  // a rasteriser that can measure without drawing tells more cheaply.
  virtual int widthOf(std::string_view text, const Font& font) const {
    return render(text, font).width;
  }
};

// Several lines of `text` drawn by `rasteriser`, broken at blanks to stay
// within `wrapWidthPx` where the words allow, the last two shared evenly
// (scene::wrapText): the error boxes' messages. One image, lines stacked.
TextImage renderWrapped(const TextRasteriser& rasteriser, std::string_view text, const Font& font,
                        int wrapWidthPx);

}  // namespace scene
