// The keyboard as the game hears it on Windows: the window's key messages
// mapped onto the core's key rules (scene/TypedKeys.h). What is Windows' own
// stays here:
// - a key going down (WM_KEYDOWN, or WM_SYSKEYDOWN with Alt or F10) names a
//   virtual key; TranslateMessage then posts the characters it types
//   (WM_CHAR, WM_SYSCHAR with Alt), one UTF-16 unit each: a character beyond
//   the first plane comes as two halves;
// - Windows types control codes as characters too (Enter "\r", Escape,
//   Backspace, Tab, control+letter): the key rules type those from the key,
//   so a character message below the space (or DEL) is not text;
// - AltGr is reported as control and Alt held together, which the key rules
//   take for AltGr.
#pragma once

#include <string>

#include "scene/TypedKeys.h"

namespace platform::win32 {

// A virtual key as the key rules name it. `character` is what the key types
// with no modifier (MapVirtualKey's answer; 0 for none, or for a dead key).
scene::Key keyOf(unsigned virtualKey, char32_t character);

class KeyMessages {
 public:
  // A key going down with `held`: what it types by itself.
  std::string keyDown(unsigned virtualKey, char32_t character, scene::KeyModifiers held);
  // A character message (one UTF-16 unit): what it types, judged by the key
  // that went down last. Empty while half a pair waits for its other half.
  std::string character(wchar_t unit);

 private:
  scene::KeyStroke lastDown_;
  wchar_t highHalf_ = 0;
};

}  // namespace platform::win32
