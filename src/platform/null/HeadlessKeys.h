// The null platform's keyboard: for each character the game can be typed, the
// key that types it, named by the key rules (scene/TypedKeys.h) as every
// platform names its own keys. The characters go through the rules like a
// desktop's or a page's, so that what a tool or a test types is what a player
// typing that key gives the game.
#pragma once

#include <string>

#include "scene/TypedKeys.h"

namespace platform::null {

struct HeadlessKey {
  // The physical key, in the null platform's own codes: one key for 'a', 'A'
  // and control+A; Enter for "\r" and "\n".
  int code = 0;
  scene::KeyStroke stroke;
  std::string text;  // the text it sends (UTF-8)
};

// A key that types nothing: Shift.
inline constexpr int kShiftKey = 0x103;

// The key (with its modifiers) that types `c` by the key rules: a character
// key for a character, space for ' ', Enter for '\r' (with control '\n'),
// Escape, Backspace (with control '\x7f'), control+letter for the codes 1 to
// 26. Throws std::invalid_argument for a character no key types (Tab, the
// other control codes).
HeadlessKey keyTyping(char c);

}  // namespace platform::null
