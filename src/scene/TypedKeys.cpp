// The typing rules: what a key types, by itself and by its text.
#include "scene/TypedKeys.h"

#include "scene/Utf8.h"

namespace scene {
namespace {

// The control code of a letter (1 for 'a' or 'A', 26 for 'z'); 0 for
// anything else.
char controlCode(char32_t c) {
  if (c >= 'A' && c <= 'Z') {
    c += 'a' - 'A';
  }
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 1) : '\0';
}

}  // namespace

std::string typedByKey(const KeyStroke& stroke) {
  const KeyModifiers& held = stroke.held;
  if (held.altShortcut()) {
    return {};
  }
  const bool control = held.controlAlone();
  switch (stroke.key) {
    case Key::Enter:
      return control ? "\n" : "\r";
    case Key::Escape:
      return "\x1b";
    case Key::Backspace:
      return control ? "\x7f" : "\b";
    case Key::Character:
      if (const char code = controlCode(stroke.character); control && code != '\0') {
        return std::string(1, code);
      }
      return {};
    case Key::Other:
    case Key::Space:
    case Key::Tab:
      break;
  }
  return {};
}

std::string typedText(const KeyStroke& stroke, std::string_view utf8) {
  if (stroke.key == Key::Tab || stroke.held.altShortcut() || stroke.held.controlAlone()) {
    return {};
  }
  return latin1FromUtf8(utf8);
}

std::string typedByStroke(const KeyStroke& stroke, std::string_view utf8) {
  return typedByKey(stroke) + typedText(stroke, utf8);
}

bool closesErrorBox(Key key) {
  return key == Key::Enter || key == Key::Space || key == Key::Escape;
}

}  // namespace scene
