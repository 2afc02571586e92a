// The keyboard as the game hears it: which keys type which characters, which
// only release, and which close an error box. The rules for every platform,
// in the platform's own words mapped onto these few names:
// - a key types its text (the character the layout puts on it), one byte a
//   character: Latin-1 up to U+00FF, '?' beyond and for broken UTF-8;
// - Enter types "\r" (with control "\n"), Escape "\x1b", Backspace "\b"
//   (with control "\x7f"), and control+letter the codes 1 to 26; a key's
//   text with control alone held types nothing;
// - a key struck with Alt held and neither control nor AltGr is a shortcut
//   and types nothing, Enter included; AltGr (or control+Alt, which stands
//   for it) types;
// - Tab types nothing, nor does any key that is not named here and sends no
//   text (Shift, the arrows, F5, a dead key);
// - every key that goes up is one release, whatever it typed;
// - Enter, space and Escape close the error box they go to.
// A platform reports a stroke in one event (a browser's key, a touch control,
// a pad button) or in two (SDL's and Windows' key-down, then its text): the
// key types by itself what typedByKey says and its text what typedText says.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace scene {

// A key as the rules name it.
enum class Key : std::uint8_t {
  Other,      // types nothing of its own: Shift, the arrows, F5, a dead key
  Character,  // types its text: a letter, a digit, a sign
  Space,      // types its text (" ")
  Enter,      // Return and the keypad's Enter
  Escape,
  Backspace,
  Tab,  // types nothing, not even the text a desktop sends for it
};

// The modifiers held, as the platform tells them apart.
struct KeyModifiers {
  bool control = false;
  bool alt = false;    // an Alt key (where the platform cannot tell AltGr from it)
  bool altGr = false;  // AltGr, where the platform can tell it

  // AltGr, or control+Alt standing for it on keyboards without one: the
  // layout's third character, which is typed.
  bool typesAltGr() const { return altGr || (control && alt); }
  // Control without AltGr: only the control codes are typed.
  bool controlAlone() const { return control && !typesAltGr(); }
  // Alt without control or AltGr: a shortcut, which types nothing.
  bool altShortcut() const { return alt && !typesAltGr(); }
};

struct KeyStroke {
  Key key = Key::Other;
  // A Key::Character's own character, as with no modifier but shift ('a' or
  // 'A' for the A key), where the platform knows it: a letter with control
  // held types its control code. 0 when it is not known.
  char32_t character = 0;
  KeyModifiers held;
};

// What a key types by itself as it goes down: Enter, Escape, Backspace and
// control+letter; nothing for the keys whose characters are their text.
std::string typedByKey(const KeyStroke& stroke);

// What the text that `stroke` sends (UTF-8) types.
std::string typedText(const KeyStroke& stroke, std::string_view utf8);

// Both, for a platform that reports a key and its text in one event.
std::string typedByStroke(const KeyStroke& stroke, std::string_view utf8);

// Whether `key`, going down into an error box, closes it.
bool closesErrorBox(Key key);

}  // namespace scene
