// UTF-8 <-> the game's one-byte characters.
#include "platform/sdl/Latin1.h"

#include <cstdint>
#include <optional>

namespace platform::sdl {

namespace {

struct Decoded {
  std::uint32_t code;
  std::size_t length;
};

// The character at `i`, or nothing when the bytes there are not UTF-8
// (overlong forms and surrogates included).
std::optional<Decoded> decodeAt(std::string_view s, std::size_t i) {
  const auto lead = static_cast<std::uint8_t>(s[i]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t smallest = 0;
  if (lead < 0x80) {
    return Decoded{lead, 1};
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + length > s.size()) {
    return std::nullopt;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<std::uint8_t>(s[i + k]);
    if ((next & 0xC0) != 0x80) {
      return std::nullopt;
    }
    code = (code << 6) | (next & 0x3Fu);
  }
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  return Decoded{code, length};
}

}  // namespace

std::string latin1FromUtf8(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (auto d = decodeAt(utf8, i)) {
      out += d->code <= 0xFF ? static_cast<char>(d->code) : '?';
      i += d->length;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

std::string utf8ForDrawing(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto d = decodeAt(text, i);
    if (!d) {
      std::string out;
      for (char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte < 0x80) {
          out += c;
        } else {
          out += static_cast<char>(0xC0 | (byte >> 6));
          out += static_cast<char>(0x80 | (byte & 0x3F));
        }
      }
      return out;
    }
    i += d->length;
  }
  return std::string(text);
}

}  // namespace platform::sdl
