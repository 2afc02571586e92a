// From SDL key events to the game's typed characters and releases.
#include "platform/sdl/KeyTranslator.h"
#include "scene/Utf8.h"

#include <string_view>

namespace platform::sdl {

namespace {

bool held(Uint16 mod, Uint16 which) {
  return (mod & which) != 0;
}

// Alt alone (no control, no AltGr): a shortcut, not typing.
bool altShortcut(Uint16 mod) {
  return held(mod, KMOD_ALT) && !held(mod, KMOD_CTRL) && !held(mod, KMOD_MODE);
}

// Control alone, without Alt or AltGr: only the control codes are typed.
bool controlOnly(Uint16 mod) {
  return held(mod, KMOD_CTRL) && !held(mod, KMOD_ALT) && !held(mod, KMOD_MODE);
}

// Whether `text` is just the key's own character, as with no modifier.
bool keysOwnCharacter(SDL_Keycode sym, std::string_view text) {
  if (text.size() != 1 || sym <= 0 || sym >= 0x80) {
    return false;
  }
  const char c = text[0];
  const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower == static_cast<char>(sym);
}

// Whether the text that a key-down sent is typing. X11 reports AltGr as the
// right Alt, which on many layouts is plain Alt: it is AltGr when the text is
// not the key's own character ("@" from AltGr+q), plain Alt when it is.
bool typesText(const SDL_Keysym& key, std::string_view text) {
  const Uint16 mod = key.mod;
  if (key.sym == SDLK_TAB) {
    return false;
  }
  if (held(mod, KMOD_MODE) || (held(mod, KMOD_CTRL) && held(mod, KMOD_ALT))) {
    return true;  // AltGr, or control+Alt standing for it
  }
  if (held(mod, KMOD_CTRL)) {
    return false;
  }
  if (held(mod, KMOD_LALT)) {
    return false;
  }
  if (held(mod, KMOD_RALT)) {
    return !keysOwnCharacter(key.sym, text);
  }
  return true;
}

// The characters of a key-down that sends no text; nothing when it has none.
std::string keyDownCharacters(const SDL_Keysym& key) {
  if (altShortcut(key.mod)) {
    return {};
  }
  const bool control = controlOnly(key.mod);
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return control ? "\n" : "\r";
    case SDLK_ESCAPE:
      return "\x1b";
    case SDLK_BACKSPACE:
      return control ? "\x7f" : "\b";
    default:
      break;
  }
  if (control && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return std::string(1, static_cast<char>(key.sym - SDLK_a + 1));
  }
  return {};
}

}  // namespace

KeyEvents KeyTranslator::translate(const SDL_Event& event) {
  KeyEvents result;
  switch (event.type) {
    case SDL_KEYDOWN: {
      lastDown_ = event.key.keysym;
      result.typed = keyDownCharacters(lastDown_);
      break;
    }
    case SDL_TEXTINPUT:
      if (typesText(lastDown_, event.text.text)) {
        result.typed = scene::latin1FromUtf8(event.text.text);
      }
      break;
    case SDL_KEYUP:
      result.released = true;
      break;
    default:
      break;
  }
  return result;
}

}  // namespace platform::sdl
