// The keyboard as the game hears it in a browser: a DOM key event (its `key`
// value and the modifiers held) mapped onto the core's key rules
// (scene/TypedKeys.h), which say what it types, as on the desktop. What is the
// browser's own stays here:
// - a `key` value that is a character is the key's text; a named value
//   ("Enter", "Shift", "F5", "Unidentified") is a key of its own, and a dead
//   key types nothing;
// - AltGr is reported as the AltGraph modifier (or as control+Alt);
// - a key struck with the Meta (command) key held is the browser's shortcut
//   and types nothing;
// - Tab (Shift+Tab too) is the browser's alone: it moves the focus between
//   the game and the page's controls, and the game hears neither its going
//   down nor its going up (the key rules' Tab, which types nothing but jumps
//   when let go, is the desktop's);
// - which other keys the browser may still act on: control and command
//   shortcuts and the function keys; every other key is the game's alone
//   (space scrolls no page, Backspace goes back no page).
//
// Platform-free, so that the mapping is tested natively and in wasm alike.
#pragma once

#include <string>
#include <string_view>

#include "scene/TypedKeys.h"

namespace platform::web {

// The modifiers held, as the page passes them (a bit each; the script names
// them in page/shared-numbers.js).
enum DomModifier : unsigned {
  kShift = 1,
  kControl = 2,
  kAlt = 4,
  kMeta = 8,
  kAltGraph = 16,
};

struct DomKeyDown {
  scene::Key key = scene::Key::Other;  // as the key rules name it
  std::string typed;                   // one typed character each, in order
  bool suppressDefault = true;         // keep the browser from acting on the key
  bool toGame = true;                  // false: the browser's alone, the game hears nothing
};

// What a key going down means to the game. `key` is the event's `key` value
// in UTF-8.
DomKeyDown translateKeyDown(std::string_view key, unsigned modifiers);

// Whether the key whose `key` value this is belongs to the browser alone, so
// that neither its going down nor its going up reaches the game: Tab.
bool browsersKey(std::string_view key);

}  // namespace platform::web
