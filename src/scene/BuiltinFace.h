// The face the game carries: printable ASCII drawn in code, five dots by
// seven with two more below the line. The desktop draws a caption in it,
// scaled to any height, when it has no font for a face the game names; the
// asset generator letters the prompts with its dots. Scaled, every character
// takes one cell as wide as half the character height and 107/96 of it high,
// the box of a digit of the serif face the score is set in, so a caption
// takes the same room in either.
#pragma once

#include <string_view>

#include "scene/Text.h"

namespace scene {

// A glyph's dots: five across, seven down to the line and two below it.
inline constexpr int kBuiltinDotColumns = 5;
inline constexpr int kBuiltinDotRows = 9;

// Whether the dot at `row` (0 at the top) and `column` (0 at the left) of the
// glyph of `c` is ink. A character the face has no glyph for is a hollow box.
bool builtinDotInked(char32_t c, int row, int column);

// The cell of one character at a character height (the em) of `heightPx`.
int builtinCellWidthPx(int heightPx);
int builtinLineHeightPx(int heightPx);

// How wide `utf8` is drawn: one cell a character.
int builtinWidthPx(std::string_view utf8, int heightPx);

// `utf8` as a coverage mask on one line: one cell a character, a hollow box
// for any character it has no glyph for. Empty text is no width and one line
// high.
TextImage renderBuiltin(std::string_view utf8, int heightPx);

}  // namespace scene
