// The keys that type each character.
#include "platform/null/HeadlessKeys.h"

#include <cstdio>
#include <stdexcept>

#include "scene/Utf8.h"

namespace platform::null {
namespace {

// The null platform's own codes for keys that type no printable character; they start at 0x100,
// above every byte value, so none can equal a character key's code, which is a byte.
constexpr int kEnterKey = 0x100;
constexpr int kEscapeKey = 0x101;
constexpr int kBackspaceKey = 0x102;

HeadlessKey candidate(unsigned char c) {
  HeadlessKey key;
  scene::KeyStroke& stroke = key.stroke;
  // Enter and Backspace are tested before the 1-to-26 branch because '\b', '\n' and '\r' are codes
  // 8, 10 and 13, which would otherwise become control+h, control+j and control+m.
  if (c == '\r' || c == '\n') {
    key.code = kEnterKey;
    stroke.key = scene::Key::Enter;
    stroke.held.control = c == '\n';
  } else if (c == 0x1b) {
    key.code = kEscapeKey;
    stroke.key = scene::Key::Escape;
  } else if (c == '\b' || c == 0x7f) {
    key.code = kBackspaceKey;
    stroke.key = scene::Key::Backspace;
    stroke.held.control = c == 0x7f;
  } else if (c >= 1 && c <= 26) {
    // Code 1 gives 'a' and 26 gives 'z', struck with control and sending no text.
    key.code = 'a' + c - 1;
    stroke.key = scene::Key::Character;
    stroke.character = static_cast<char32_t>(key.code);
    stroke.held.control = true;
  } else if (c == ' ') {
    key.code = ' ';
    stroke.key = scene::Key::Space;
    key.text.push_back(' ');
  } else if (c > ' ') {
    // 'A' and 'a' share the code 'a', one physical key, while the stroke keeps the character as
    // given.
    key.code = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    stroke.key = scene::Key::Character;
    stroke.character = c;
    scene::appendUtf8(key.text, c);
  }
  return key;
}

}  // namespace

// A candidate is kept only when the key rules turn its stroke and text back into exactly the one
// byte `c`; any other result throws, including for bytes that no branch above matched.
HeadlessKey keyTyping(char c) {
  HeadlessKey key = candidate(static_cast<unsigned char>(c));
  if (const std::string typed = scene::typedByStroke(key.stroke, key.text);
      typed.size() != 1 || typed.front() != c) {
    char message[48];
    std::snprintf(message, sizeof message, "no key types the character 0x%02x",
                  static_cast<unsigned char>(c));
    throw std::invalid_argument(message);
  }
  return key;
}

}  // namespace platform::null
