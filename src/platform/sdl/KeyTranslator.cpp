// From SDL key events to the core's key rules.
#include "platform/sdl/KeyTranslator.h"

#include <string_view>

namespace platform::sdl {

namespace {

bool held(Uint16 mod, Uint16 which) {
  return (mod & which) != 0;
}

// The key's own character, where SDL names the key by one (a letter or a
// sign of the layout); 0 for keys named by their place (keypad, F-keys).
char32_t ownCharacter(SDL_Keycode sym) {
  return sym > 0 && (sym & SDLK_SCANCODE_MASK) == 0 ? static_cast<char32_t>(sym) : 0;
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

// A key going down: every Alt counts as Alt, mode as AltGr.
scene::KeyStroke strokeOf(const SDL_Keysym& key) {
  scene::KeyStroke stroke{keyOf(key.sym), ownCharacter(key.sym), {}};
  stroke.held.control = held(key.mod, KMOD_CTRL);
  stroke.held.alt = held(key.mod, KMOD_ALT);
  stroke.held.altGr = held(key.mod, KMOD_MODE);
  return stroke;
}

// The text a key-down sent. X11 reports AltGr as the right Alt, which on many
// layouts is plain Alt: it is AltGr when the text is not the key's own
// character ("@" from AltGr+q), plain Alt when it is.
scene::KeyStroke textStrokeOf(const SDL_Keysym& key, std::string_view text) {
  scene::KeyStroke stroke = strokeOf(key);
  if (held(key.mod, KMOD_RALT) && !held(key.mod, KMOD_LALT) && !keysOwnCharacter(key.sym, text)) {
    stroke.held.alt = false;
    stroke.held.altGr = true;
  }
  return stroke;
}

}  // namespace

scene::Key keyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return scene::Key::Enter;
    case SDLK_ESCAPE:
      return scene::Key::Escape;
    case SDLK_BACKSPACE:
      return scene::Key::Backspace;
    case SDLK_TAB:
      return scene::Key::Tab;
    case SDLK_SPACE:
      return scene::Key::Space;
    case SDLK_DELETE:
      return scene::Key::Other;
    default:
      return ownCharacter(sym) > ' ' ? scene::Key::Character : scene::Key::Other;
  }
}

std::string KeyTranslator::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      lastDown_ = event.key.keysym;
      return scene::typedByKey(strokeOf(lastDown_));
    case SDL_TEXTINPUT:
      return scene::typedText(textStrokeOf(lastDown_, event.text.text), event.text.text);
    default:
      return {};
  }
}

}  // namespace platform::sdl
