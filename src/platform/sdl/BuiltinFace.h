// The face the game carries, for when the desktop has no font for a face it
// names: printable ASCII drawn in code, five dots by seven with two more below
// the line, scaled to any height. Every character takes one cell as wide as
// half the character height and 107/96 of it high, the box of a digit of the
// serif face the score is set in, so a caption takes the same room in either.
#pragma once

#include <string_view>

#include "scene/Text.h"

namespace platform::sdl {

// The cell of one character at a character height (the em) of `heightPx`.
int builtinCellWidthPx(int heightPx);
int builtinLineHeightPx(int heightPx);

// How wide `utf8` is drawn: one cell a character.
int builtinWidthPx(std::string_view utf8, int heightPx);

// `utf8` as a coverage mask on one line: one cell a character, a hollow box
// for any character it has no glyph for. Empty text is no width and one line
// high.
scene::TextImage renderBuiltin(std::string_view utf8, int heightPx);

}  // namespace platform::sdl
