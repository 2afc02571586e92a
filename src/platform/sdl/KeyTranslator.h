// The keyboard as the game hears it: SDL's key and text events turned into
// typed characters and key releases.
//
// - Typed characters come from text input, one per character. The game's
//   characters are single bytes: a character up to U+00FF is its Latin-1 byte,
//   anything beyond (or broken UTF-8) is typed as '?'.
// - Enter ("\r", with control "\n"), escape ("\x1b"), backspace ("\b", with
//   control "\x7f") and control+letter (codes 1 to 26) send no text, so they
//   are typed from their key-down events. A held key repeats its character.
// - A key struck with Alt held and control not held types nothing, although
//   SDL sends its text; AltGr still types. X11 reports AltGr as the right Alt
//   (or as mode), so right-Alt text counts as AltGr when it differs from the
//   key's own character. Text with control alone held types nothing either:
//   only the control codes do.
// - The tab key types nothing.
// - Every key release is one release, modifier keys included.
#pragma once

#include <SDL.h>

#include <string>

namespace platform::sdl {

struct KeyEvents {
  std::string typed;      // one typed character each, in order
  bool released = false;  // one key release
};

class KeyTranslator {
 public:
  // What one SDL event means to the game; nothing for events that are not
  // key or text events. Text is judged by the modifiers of the key-down that
  // came just before it, which is the key that typed it.
  KeyEvents translate(const SDL_Event& event);

 private:
  SDL_Keysym lastDown_{};
};

}  // namespace platform::sdl
