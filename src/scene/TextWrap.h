// Breaking a message into lines for a box of limited width. The face is not
// known here: the caller says how wide a piece of text is drawn.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

// How wide `text` is drawn on one line, in pixels.
using MeasureText = std::function<int(std::string_view text)>;

// Breaks `text` into lines no wider than `maxWidthPx` where the words allow:
// at blanks (a run of them is one break), and at a line break in the text. A
// word too wide for a line of its own (a long path) breaks after a '/' (or
// Windows' '\'); what still does not fit stands out. The last two lines of a
// paragraph share its last words so that the last line holds more than one
// word where it can, and as evenly as they can: a last word or a file name
// does not sit alone under a full line. Always at least one line.
std::vector<std::string> wrapText(std::string_view text, int maxWidthPx,
                                  const MeasureText& measure);

}  // namespace scene
