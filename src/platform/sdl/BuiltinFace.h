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

// `utf8` as a coverage mask: one cell a character, a hollow box for any
// character it has no glyph for. With `wrapWidthPx` > 0 the text is broken at
// blanks (and at line breaks) to stay within that width where the words allow;
// otherwise it is one line. Empty text is no width and one line high.
scene::TextImage renderBuiltin(std::string_view utf8, int heightPx, int wrapWidthPx = 0);

}  // namespace platform::sdl
