// From SDL key events to the game's typed characters and releases.
#include "scene/sdl/KeyTranslator.h"

#include "scene/sdl/Latin1.h"

namespace scene::sdl {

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
      const SDL_Keysym& key = event.key.keysym;
      dropText_ = altShortcut(key.mod) || controlOnly(key.mod) || key.sym == SDLK_TAB;
      result.typed = keyDownCharacters(key);
      break;
    }
    case SDL_TEXTINPUT:
      if (!dropText_) {
        result.typed = latin1FromUtf8(event.text.text);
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

}  // namespace scene::sdl
