// From Windows' key messages to the core's key rules.
#include "platform/win32/KeyMessages.h"

#include "scene/Utf8.h"

namespace platform::win32 {

namespace {

// Windows' virtual keys that the rules name (winuser.h), here so that the
// mapping builds and is tested without Windows' headers.
constexpr unsigned kBack = 0x08;
constexpr unsigned kTab = 0x09;
constexpr unsigned kReturn = 0x0D;
constexpr unsigned kEscape = 0x1B;
constexpr unsigned kSpace = 0x20;

}  // namespace

scene::Key keyOf(unsigned virtualKey, char32_t character) {
  switch (virtualKey) {
    case kReturn:
      return scene::Key::Enter;  // the main one and the keypad's
    case kEscape:
      return scene::Key::Escape;
    case kBack:
      return scene::Key::Backspace;
    case kTab:
      return scene::Key::Tab;
    case kSpace:
      return scene::Key::Space;
    default:
      return character > ' ' && character != 0x7F ? scene::Key::Character : scene::Key::Other;
  }
}

std::string KeyMessages::keyDown(unsigned virtualKey, char32_t character,
                                 scene::KeyModifiers held) {
  lastDown_ = scene::KeyStroke{keyOf(virtualKey, character), character, held};
  highHalf_ = 0;
  return scene::typedByKey(lastDown_);
}

std::string KeyMessages::character(wchar_t unit) {
  char32_t c = unit;
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    highHalf_ = unit;
    return {};
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (highHalf_ == 0) {
      return {};  // half a pair on its own is no character
    }
    c = 0x10000 + ((static_cast<char32_t>(highHalf_) - 0xD800) << 10) + (unit - 0xDC00);
  }
  highHalf_ = 0;
  if (c < ' ' || c == 0x7F) {
    return {};  // a control code: typed from its key
  }
  std::string text;
  scene::appendUtf8(text, c);
  return scene::typedText(lastDown_, text);
}

}  // namespace platform::win32
