// Reading and writing UTF-8.
#include "scene/Utf8.h"

#include <cstdint>

namespace scene {

// The caller must pass i below text.size(): the lead byte is read with no bounds check. Bytes
// below 0x80 are their own character, one byte long.
std::optional<Utf8Char> decodeUtf8(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    return Utf8Char{lead, 1};
  }
  // The lead byte gives the length, its payload and the smallest character
  // that needs that many bytes.
  std::size_t length = 0;
  char32_t c = 0;
  char32_t smallest = 0;
  // The three masks pick 110xxxxx, 1110xxxx and 11110xxx leads; a continuation byte (0x80 to 0xBF)
  // or 0xF8 and above falls to the else and is no character.
  if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1Fu, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0Fu, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07u, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  // With i inside text, the subtraction cannot wrap: size 5, i 3 and length 3 leave 2 bytes, so
  // nothing.
  if (text.size() - i < length) {
    return std::nullopt;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      return std::nullopt;
    }
    // Each continuation adds six bits: "\xC3\xA9" starts c at 0x03, then (0x03 << 6) | 0x29 gives
    // 0xE9.
    c = (c << 6) | (next & 0x3Fu);
  }
  // The overlong "\xC0\x80" decodes to 0, below its smallest of 0x80, so it is refused.
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return std::nullopt;
  }
  return Utf8Char{c, length};
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string latin1FromUtf8(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (auto d = decodeUtf8(utf8, i)) {
      // The first 256 code points are Latin-1's bytes, so the code point itself is the byte.
      out += d->codePoint <= 0xFF ? static_cast<char>(d->codePoint) : '?';
      i += d->length;
    } else {
      out += '?';
      // Stepping a single byte makes each byte of a broken sequence its own '?'.
      ++i;
    }
  }
  return out;
}

// One bad character anywhere sends the whole text down the Latin-1 path: every byte becomes the
// character of the same number, so "\xE9" becomes "\xC3\xA9".
std::string utf8ForDrawing(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto d = decodeUtf8(text, i);
    if (!d) {
      std::string out;
      for (char c : text) {
        appendUtf8(out, static_cast<std::uint8_t>(c));
      }
      return out;
    }
    i += d->length;
  }
  return std::string(text);
}

}  // namespace scene
