// The game's characters are single bytes (Latin-1); the desktop speaks UTF-8.
// These two turn one into the other without ever failing.
#pragma once

#include <string>
#include <string_view>

namespace platform::sdl {

// One byte per character of UTF-8 text: the Latin-1 byte where the character
// has one (up to U+00FF), else '?'; each byte of broken UTF-8 is a '?' too.
std::string latin1FromUtf8(std::string_view utf8);

// Text to draw: valid UTF-8 (file paths in error messages) stays as it is;
// anything else is read as Latin-1 (a typed character such as "\xE9").
std::string utf8ForDrawing(std::string_view text);

}  // namespace platform::sdl
