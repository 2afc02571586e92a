// The prompts' lettering: the game's own face (scene/BuiltinFace.h), each dot
// drawn as a solid block.
#pragma once

#include <string_view>

#include "Canvas.h"

namespace assetgen {

// Width in logical pixels of `text` at `cellPx` pixels a font dot, one dot of
// space between letters.
double textWidth(std::string_view text, double cellPx);

// Draws `text` with its top-left at (x, y); an `outline` of `outlinePx` dots'
// worth is drawn first all round, for reading over anything.
void drawText(Canvas& c, std::string_view text, double x, double y, double cellPx, Rgb colour);
void drawOutlinedText(Canvas& c, std::string_view text, double x, double y, double cellPx,
                      Rgb colour, Rgb outline, double outlinePx);

}  // namespace assetgen
