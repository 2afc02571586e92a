// The keyboard as the game hears it in a browser: a DOM key event (its `key`
// value and the modifiers held) turned into typed characters and releases,
// by the same rules as on the desktop.
//
// - A key whose `key` value is a character types it, one byte each: a
//   character up to U+00FF is its Latin-1 byte, anything beyond is '?'.
// - Enter ("\r", with control "\n"), Escape ("\x1b"), Backspace ("\b", with
//   control "\x7f") type too, and control+letter types codes 1 to 26; other
//   characters with control alone held type nothing. A held key repeats.
// - A key struck with Alt held and neither control nor AltGr types nothing;
//   AltGr (reported as the AltGraph modifier, or as control+Alt) types.
// - A key struck with the Meta (command) key held is the browser's shortcut
//   and types nothing.
// - The tab key, dead keys and named keys (Shift, ArrowLeft, F5...) type
//   nothing.
// - Every key release is one release, modifier keys included.
//
// Platform-free, so that the rules are tested natively and in wasm alike.
#pragma once

#include <string>
#include <string_view>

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
  std::string typed;            // one typed character each, in order
  bool suppressDefault = true;  // keep the browser from acting on the key
};

// What a key going down means to the game. `key` is the event's `key` value
// in UTF-8.
DomKeyDown translateKeyDown(std::string_view key, unsigned modifiers);

// The keys that close the error box on top.
bool closesErrorBox(std::string_view key);

}  // namespace platform::web
