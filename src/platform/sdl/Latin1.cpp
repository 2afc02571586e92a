// UTF-8 <-> the game's one-byte characters.
#include "platform/sdl/Latin1.h"

#include <cstdint>

#include "scene/Utf8.h"

namespace platform::sdl {

// For example, "é" (C3 A9) gives byte E9, and "€" gives '?'. A lone E9 byte fails to decode and
// becomes '?', and the loop steps one byte to pick up again.
std::string latin1FromUtf8(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (auto d = scene::decodeUtf8(utf8, i)) {
      out += d->codePoint <= 0xFF ? static_cast<char>(d->codePoint) : '?';
      i += d->length;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

std::string utf8ForDrawing(std::string_view text) {
  // This first pass only checks validity. At the first bad sequence the whole text is re-encoded
  // byte by byte, so no string comes out half converted.
  for (std::size_t i = 0; i < text.size();) {
    auto d = scene::decodeUtf8(text, i);
    if (!d) {
      std::string out;
      for (char c : text) {
        scene::appendUtf8(out, static_cast<std::uint8_t>(c));
      }
      return out;
    }
    i += d->length;
  }
  return std::string(text);
}

}  // namespace platform::sdl
