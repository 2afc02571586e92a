// From DOM key events to the game's typed characters.
#include "platform/web/DomKeys.h"

#include <optional>

#include "scene/Utf8.h"

namespace platform::web {
namespace {

bool held(unsigned modifiers, unsigned which) {
  return (modifiers & which) != 0;
}

// AltGr: the AltGraph modifier, or control+Alt, which stands for it on
// keyboards (and systems) that have no AltGr of their own.
bool altGraph(unsigned modifiers) {
  return held(modifiers, kAltGraph) || (held(modifiers, kControl) && held(modifiers, kAlt));
}

// A named key ("Enter", "Shift", "F5", "Unidentified") rather than a
// character: every name is two or more ASCII letters and digits.
bool namedKey(std::string_view key) {
  if (key.size() < 2) {
    return false;
  }
  for (char c : key) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!alnum) {
      return false;
    }
  }
  return true;
}

// The keys the browser itself uses with no modifier, which the player still
// wants: reload, full screen, its tools.
bool functionKey(std::string_view key) {
  return key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9';
}

// The named keys that type a character.
std::optional<char> namedCharacter(std::string_view key, bool control) {
  if (key == "Enter") {
    return control ? '\n' : '\r';
  }
  if (key == "Escape") {
    return '\x1b';
  }
  if (key == "Backspace") {
    return control ? '\x7f' : '\b';
  }
  return std::nullopt;
}

}  // namespace

DomKeyDown translateKeyDown(std::string_view key, unsigned modifiers) {
  DomKeyDown result;
  const bool control = held(modifiers, kControl) && !altGraph(modifiers);
  const bool altShortcut = held(modifiers, kAlt) && !altGraph(modifiers);
  // Control and command shortcuts and the function keys stay the browser's.
  if (control || held(modifiers, kMeta) || functionKey(key)) {
    result.suppressDefault = false;
  }
  if (altShortcut || held(modifiers, kMeta) || key.empty() || key == "Tab" || key == "Dead") {
    return result;
  }
  if (namedKey(key)) {
    if (const std::optional<char> c = namedCharacter(key, control)) {
      result.typed = std::string(1, *c);
    }
    return result;
  }
  if (control) {
    if (key.size() == 1) {
      const char c =
          key[0] >= 'A' && key[0] <= 'Z' ? static_cast<char>(key[0] - 'A' + 'a') : key[0];
      if (c >= 'a' && c <= 'z') {
        result.typed = std::string(1, static_cast<char>(c - 'a' + 1));
      }
    }
    return result;
  }
  result.typed = scene::latin1FromUtf8(key);
  return result;
}

bool closesErrorBox(std::string_view key) {
  return key == "Enter" || key == " " || key == "Escape";
}

}  // namespace platform::web
