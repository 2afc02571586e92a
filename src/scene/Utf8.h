// UTF-8, character by character: what file names and text on the desktop are
// written in. Reading never fails: a byte that starts no well-formed character
// is reported as such, and the caller decides what it stands for.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace scene {

struct Utf8Char {
  char32_t codePoint;
  std::size_t length;  // in bytes, 1 to 4
};

// The character that starts at `text[i]`, when it is well-formed UTF-8 (no
// overlong forms, no surrogates, nothing past U+10FFFF); nothing otherwise.
std::optional<Utf8Char> decodeUtf8(std::string_view text, std::size_t i);

// Appends `c` (at most U+10FFFF) to `out` as UTF-8.
void appendUtf8(std::string& out, char32_t c);

// The game's characters are single bytes (Latin-1); desktops and browsers
// speak UTF-8. These two turn one into the other without ever failing.

// One byte per character of UTF-8 text: the Latin-1 byte where the character
// has one (up to U+00FF), else '?'; each byte of broken UTF-8 is a '?' too.
std::string latin1FromUtf8(std::string_view utf8);

// Text to draw: valid UTF-8 (file paths in error messages) stays as it is;
// anything else is read as Latin-1 (a typed character such as "\xE9").
std::string utf8ForDrawing(std::string_view text);

}  // namespace scene
