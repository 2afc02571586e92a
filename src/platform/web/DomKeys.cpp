// From DOM key events to the core's key rules.
#include "platform/web/DomKeys.h"

#include <optional>

#include "scene/Utf8.h"

namespace platform::web {
namespace {

bool held(unsigned modifiers, unsigned which) {
  return (modifiers & which) != 0;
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

// The key a `key` value names.
scene::Key keyOf(std::string_view key) {
  if (key == "Enter") {
    return scene::Key::Enter;
  }
  if (key == "Escape") {
    return scene::Key::Escape;
  }
  if (key == "Backspace") {
    return scene::Key::Backspace;
  }
  if (key == "Tab") {
    return scene::Key::Tab;
  }
  if (key == " ") {
    return scene::Key::Space;
  }
  if (key.empty() || namedKey(key)) {  // "Dead" too: a dead key types nothing
    return scene::Key::Other;
  }
  return scene::Key::Character;
}

// The character a value of one character stands for; 0 for longer values.
char32_t characterOf(std::string_view key) {
  const auto c = key.empty() ? std::nullopt : scene::decodeUtf8(key, 0);
  return c && c->length == key.size() ? c->codePoint : 0;
}

}  // namespace

bool browsersKey(std::string_view key) {
  return key == "Tab";
}

DomKeyDown translateKeyDown(std::string_view key, unsigned modifiers) {
  DomKeyDown result;
  if (browsersKey(key)) {
    result.key = scene::Key::Tab;
    result.suppressDefault = false;
    result.toGame = false;
    return result;
  }
  scene::KeyStroke stroke{keyOf(key), characterOf(key), {}};
  stroke.held.control = held(modifiers, kControl);
  stroke.held.alt = held(modifiers, kAlt);
  stroke.held.altGr = held(modifiers, kAltGraph);
  result.key = stroke.key;
  // Control and command shortcuts and the function keys stay the browser's.
  const bool meta = held(modifiers, kMeta);
  if (stroke.held.controlAlone() || meta || functionKey(key)) {
    result.suppressDefault = false;
  }
  if (!meta) {
    const bool sendsText = stroke.key == scene::Key::Character || stroke.key == scene::Key::Space;
    result.typed = scene::typedByStroke(stroke, sendsText ? key : std::string_view());
  }
  return result;
}

}  // namespace platform::web
