// The face's dots as blocks on the canvas, one character every six dots.
#include "PixelFont.h"

#include "scene/BuiltinFace.h"

namespace assetgen {

namespace {

// Five dots of a glyph and one of space.
constexpr int kAdvanceDots = scene::kBuiltinDotColumns + 1;

}  // namespace

// The width counts one advance per character but drops the last character's trailing space dot, so
// "AB" at cell 2 is (2 * 6 - 1) * 2 = 22. Empty text gives 0 rather than -cell.
double textWidth(std::string_view text, double cell) {
  return text.empty() ? 0 : (static_cast<double>(text.size()) * kAdvanceDots - 1) * cell;
}

void drawText(Canvas& c, std::string_view text, double x, double y, double cell, Rgb colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each byte is one character with no UTF-8 decoding; going through unsigned char keeps bytes
    // above 127 from turning into huge code points.
    const auto ch = static_cast<char32_t>(static_cast<unsigned char>(text[i]));
    const double gx = x + static_cast<double>(i) * kAdvanceDots * cell;
    for (int row = 0; row < scene::kBuiltinDotRows; ++row) {
      for (int col = 0; col < scene::kBuiltinDotColumns; ++col) {
        if (scene::builtinDotInked(ch, row, col)) {
          c.fillRect(gx + col * cell, y + row * cell, gx + (col + 1) * cell, y + (row + 1) * cell,
                     colour);
        }
      }
    }
  }
}

void drawOutlinedText(Canvas& c, std::string_view text, double x, double y, double cell, Rgb colour,
                      Rgb outline, double o) {
  // The outline is nine copies shifted by o in every direction, the centre included; the coloured
  // text is drawn last so it sits on top.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      drawText(c, text, x + dx * o, y + dy * o, cell, outline);
    }
  }
  drawText(c, text, x, y, cell, colour);
}

}  // namespace assetgen
