// The keyboard as the game hears it on the desktop: SDL's key and text events
// mapped onto the core's key rules (scene/TypedKeys.h), which say what each
// types and what only releases. What is SDL's own stays here:
// - Enter, Escape, Backspace and control+letter send no text: they type from
//   their key-down events; every other character comes from text input, one
//   event per character (space arrives as text " "). A held key repeats.
// - X11 reports AltGr as the right Alt (or as mode), which on many layouts is
//   plain Alt: right-Alt text counts as AltGr when it differs from the key's
//   own character ("@" from AltGr+q), as plain Alt when it is that character.
#pragma once

#include <SDL.h>

#include <string>

#include "scene/TypedKeys.h"

namespace platform::sdl {

// An SDL key as the key rules name it.
scene::Key keyOf(SDL_Keycode sym);

class KeyTranslator {
 public:
  // What one SDL event types, one character each, in order; nothing for key
  // releases and for events that are not key or text events. Text is judged
  // by the modifiers of the key-down that came just before it, which is the
  // key that typed it.
  std::string translate(const SDL_Event& event);

 private:
  SDL_Keysym lastDown_{};
};

}  // namespace platform::sdl
