// The keyboard as the game hears it on Windows: which key and character
// messages type which characters, as Windows sends them for one stroke.
#include "platform/win32/KeyMessages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <variant>
#include <vector>

namespace {

using platform::win32::KeyMessages;

// One message: a key going down (its virtual key, what it types with no
// modifier, the modifiers held) or a character (one UTF-16 unit).
struct Down {
  unsigned virtualKey;
  char32_t own;
  scene::KeyModifiers held{};
};
struct Char {
  wchar_t unit;
};
using Message = std::variant<Down, Char>;

constexpr scene::KeyModifiers kControl{true, false, false};
constexpr scene::KeyModifiers kAlt{false, true, false};
constexpr scene::KeyModifiers kAltGr{true, true, false};  // Windows: left control + right Alt

struct KeyCase {
  const char* what;
  std::vector<Message> messages;
  std::string typed;
};

class Typing : public testing::TestWithParam<KeyCase> {};

TEST_P(Typing, TypesWhatTheKeyRulesSay) {
  KeyMessages keys;
  std::string typed;
  for (const Message& m : GetParam().messages) {
    if (const auto* down = std::get_if<Down>(&m)) {
      typed += keys.keyDown(down->virtualKey, down->own, down->held);
    } else {
      typed += keys.character(std::get<Char>(m).unit);
    }
  }
  EXPECT_EQ(typed, GetParam().typed);
}

// Windows' virtual keys: VK_SPACE 0x20, VK_RETURN 0x0D, VK_ESCAPE 0x1B,
// VK_BACK 0x08, VK_TAB 0x09, 'A'..'Z' 0x41.., VK_SHIFT 0x10, VK_F5 0x74.
INSTANTIATE_TEST_SUITE_P(
    WindowsMessages, Typing,
    testing::Values(
        KeyCase{"a letter", {Down{0x41, 'A'}, Char{L'a'}}, "a"},
        KeyCase{"space, as its character", {Down{0x20, ' '}, Char{L' '}}, " "},
        KeyCase{"a capital with shift", {Down{0x10, 0}, Down{0x41, 'A'}, Char{L'A'}}, "A"},
        // Windows sends these as characters too; they type from the key once.
        KeyCase{"Enter", {Down{0x0D, '\r'}, Char{L'\r'}}, "\r"},
        KeyCase{"control+Enter", {Down{0x0D, '\r', kControl}, Char{L'\n'}}, "\n"},
        KeyCase{"Escape", {Down{0x1B, 0x1B}, Char{L'\x1b'}}, "\x1b"},
        KeyCase{"Backspace", {Down{0x08, '\b'}, Char{L'\b'}}, "\b"},
        KeyCase{"control+Backspace", {Down{0x08, '\b', kControl}, Char{0x7F}}, "\x7f"},
        KeyCase{"control+C", {Down{0x43, 'C', kControl}, Char{0x03}}, "\x03"},
        KeyCase{"Tab types nothing", {Down{0x09, '\t'}, Char{L'\t'}}, ""},
        KeyCase{"Alt+X is a shortcut", {Down{0x58, 'X', kAlt}, Char{L'x'}}, ""},
        KeyCase{"Alt+Enter is a shortcut", {Down{0x0D, '\r', kAlt}, Char{L'\r'}}, ""},
        KeyCase{"AltGr+Q types @ (German)", {Down{0x51, 'Q', kAltGr}, Char{L'@'}}, "@"},
        KeyCase{"a Latin-1 letter", {Down{0xDE, 0xE4}, Char{0xE4}}, "\xe4"},
        KeyCase{"beyond Latin-1 is ?", {Down{0x45, 'E'}, Char{0x20AC}}, "?"},
        KeyCase{
            "a pair of halves is one character", {Down{0x41, 0}, Char{0xD83D}, Char{0xDE00}}, "?"},
        KeyCase{"a lone second half is nothing", {Down{0x41, 0}, Char{0xDE00}}, ""},
        KeyCase{"a new key forgets a first half",
                {Down{0x41, 0}, Char{0xD83D}, Down{0x42, 0}, Char{0xDE00}},
                ""},
        KeyCase{"F5 and shift type nothing", {Down{0x74, 0}, Down{0x10, 0}}, ""},
        KeyCase{
            "a dead key, then its letter", {Down{0xBA, 0}, Down{0x45, 'E'}, Char{0xE9}}, "\xe9"},
        KeyCase{"a held key repeats",
                {Down{0x4A, 'J'}, Char{L'j'}, Down{0x4A, 'J'}, Char{L'j'}},
                "jj"}),
    [](const testing::TestParamInfo<KeyCase>& param) {
      std::string name;
      for (const char* c = param.param.what; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
      }
      return name;
    });

TEST(WindowsKeys, NameTheKeysTheRulesKnow) {
  using platform::win32::keyOf;
  EXPECT_EQ(keyOf(0x20, ' '), scene::Key::Space);
  EXPECT_EQ(keyOf(0x0D, '\r'), scene::Key::Enter);
  EXPECT_EQ(keyOf(0x1B, 0x1B), scene::Key::Escape);
  EXPECT_EQ(keyOf(0x08, '\b'), scene::Key::Backspace);
  EXPECT_EQ(keyOf(0x09, '\t'), scene::Key::Tab);
  EXPECT_EQ(keyOf(0x41, 'A'), scene::Key::Character);
  EXPECT_EQ(keyOf(0x2E, 0), scene::Key::Other);  // Delete
  EXPECT_EQ(keyOf(0xBA, 0), scene::Key::Other);  // a dead key
  // What closes a box comes from the key rules.
  EXPECT_TRUE(scene::closesErrorBox(keyOf(0x20, ' ')));
  EXPECT_FALSE(scene::closesErrorBox(keyOf(0x41, 'A')));
}

}  // namespace
