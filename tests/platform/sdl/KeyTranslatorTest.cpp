// The keyboard as the game hears it: which SDL key events type which
// characters, and which only release.
#include "platform/sdl/KeyTranslator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

using platform::sdl::KeyTranslator;

// Builds a key-press event with only the key, the modifiers and the repeat flag set; window id,
// scancode and timestamp stay zero. SDL marks a press as a repeat while a key is held after its
// first stroke, and the cases expect Enter and space to type again on each one.
SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// A release is the press event with its type changed, so it carries the same key and modifiers;
// its repeat flag is always zero.
SDL_Event keyUp(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e = keyDown(sym, mod);
  e.type = SDL_KEYUP;
  return e;
}

// Copies at most one byte fewer than the buffer holds, so an over-long string is cut but the last
// byte stays zero from the value-initialised event and the text is always terminated.
SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

// What a run of events types.
std::string typedBy(const std::vector<SDL_Event>& events) {
  // One translator for the whole run, so whatever it keeps between events, such as a press seen
  // before the text event that follows it, carries across the stroke. The typed characters are
  // joined in event order.
  KeyTranslator keys;
  std::string typed;
  for (const SDL_Event& e : events) {
    typed += keys.translate(e);
  }
  return typed;
}

// One stroke: a description that also becomes the test's name, the events in the order SDL
// delivers them, and the bytes the game must receive, one byte a character.
struct KeyCase {
  const char* what;
  std::vector<SDL_Event> events;  // as SDL sends them for one stroke
  std::string typed;
};

class KeyStrokes : public ::testing::TestWithParam<KeyCase> {};

// Each case goes through typedBy, so it starts from a fresh translator.
TEST_P(KeyStrokes, Type) {
  EXPECT_EQ(typedBy(GetParam().events), GetParam().typed);
}

// Enter, Escape, Backspace and the control letters type from the key press alone, with no text
// event; with Control or Alt held, the text SDL sends is dropped. Control+a is 1 and control+z is
// 26, the letter's place in the alphabet. Text arrives as UTF-8; a Latin-1 character is typed as
// its one byte, anything beyond as '?'.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyStrokes,
    ::testing::Values(
        KeyCase{"space types a blank", {keyDown(SDLK_SPACE), text(" "), keyUp(SDLK_SPACE)}, " "},
        KeyCase{"a letter", {keyDown(SDLK_j), text("j"), keyUp(SDLK_j)}, "j"},
        KeyCase{"shifted letter",
                {keyDown(SDLK_LSHIFT, KMOD_LSHIFT), keyDown(SDLK_j, KMOD_LSHIFT), text("J"),
                 keyUp(SDLK_j, KMOD_LSHIFT), keyUp(SDLK_LSHIFT)},
                "J"},
        KeyCase{"held space repeats its character, one release",
                {keyDown(SDLK_SPACE), text(" "), keyDown(SDLK_SPACE, 0, true), text(" "),
                 keyDown(SDLK_SPACE, 0, true), text(" "), keyUp(SDLK_SPACE)},
                "   "},
        KeyCase{"enter", {keyDown(SDLK_RETURN), keyUp(SDLK_RETURN)}, "\r"},
        KeyCase{"keypad enter", {keyDown(SDLK_KP_ENTER), keyUp(SDLK_KP_ENTER)}, "\r"},
        KeyCase{"held enter repeats",
                {keyDown(SDLK_RETURN), keyDown(SDLK_RETURN, 0, true), keyUp(SDLK_RETURN)},
                "\r\r"},
        KeyCase{"control+enter is a line feed",
                {keyDown(SDLK_RETURN, KMOD_LCTRL), keyUp(SDLK_RETURN)},
                "\n"},
        KeyCase{"escape", {keyDown(SDLK_ESCAPE), keyUp(SDLK_ESCAPE)}, "\x1b"},
        KeyCase{"backspace", {keyDown(SDLK_BACKSPACE), keyUp(SDLK_BACKSPACE)}, "\b"},
        KeyCase{"control+a is code 1",
                {keyDown(SDLK_LCTRL, KMOD_LCTRL), keyDown(SDLK_a, KMOD_LCTRL), keyUp(SDLK_a),
                 keyUp(SDLK_LCTRL)},
                "\x01"},
        KeyCase{"control+z is code 26", {keyDown(SDLK_z, KMOD_RCTRL), keyUp(SDLK_z)}, "\x1a"},
        KeyCase{"control+digit types nothing, though X11 sends its text",
                {keyDown(SDLK_1, KMOD_LCTRL), text("1"), keyUp(SDLK_1)},
                ""},
        KeyCase{"alt+x types nothing, though X11 sends its text",
                {keyDown(SDLK_LALT, KMOD_LALT), keyDown(SDLK_x, KMOD_LALT), text("x"),
                 keyUp(SDLK_x), keyUp(SDLK_LALT)},
                ""},
        KeyCase{
            "alt+enter types nothing", {keyDown(SDLK_RETURN, KMOD_LALT), keyUp(SDLK_RETURN)}, ""},
        KeyCase{"right alt on its own character is plain alt",
                {keyDown(SDLK_x, KMOD_RALT), text("x"), keyUp(SDLK_x)},
                ""},
        KeyCase{"AltGr as X11 reports it (right alt) types its symbol",
                {keyDown(SDLK_RALT, KMOD_RALT), keyDown(SDLK_q, KMOD_RALT), text("@"),
                 keyUp(SDLK_q), keyUp(SDLK_RALT)},
                "@"},
        KeyCase{"AltGr as mode types", {keyDown(SDLK_e, KMOD_MODE), text("e"), keyUp(SDLK_e)}, "e"},
        KeyCase{"AltGr as control+alt types",
                {keyDown(SDLK_e, KMOD_LCTRL | KMOD_RALT), text("\xe2\x82\xac"), keyUp(SDLK_e)},
                "?"},
        KeyCase{"tab types nothing", {keyDown(SDLK_TAB), text("\t"), keyUp(SDLK_TAB)}, ""},
        KeyCase{"shift+tab types nothing",
                {keyDown(SDLK_TAB, KMOD_LSHIFT), keyUp(SDLK_TAB, KMOD_LSHIFT)},
                ""},
        KeyCase{"keys that type nothing only release",
                {keyDown(SDLK_LSHIFT, KMOD_LSHIFT), keyUp(SDLK_LSHIFT), keyDown(SDLK_F10),
                 keyUp(SDLK_F10), keyDown(SDLK_LEFT), keyUp(SDLK_LEFT),
                 keyDown(SDLK_LALT, KMOD_LALT), keyUp(SDLK_LALT)},
                ""},
        KeyCase{"Latin-1 letters are their byte",
                {keyDown(SDLK_e), text("\xc3\xa9"), keyUp(SDLK_e)},
                "\xe9"},
        KeyCase{"characters beyond Latin-1 are '?'",
                {keyDown(SDLK_a), text("\xd0\xb6"), keyUp(SDLK_a)},  // Cyrillic zhe
                "?"},
        KeyCase{"text of several characters types each",
                {keyDown(SDLK_a), text("a\xe2\x82\xac"
                                       "b")},
                "a?b"}),
    [](const ::testing::TestParamInfo<KeyCase>& p) {
      // Test names may hold only letters, digits and underscores, so each other byte becomes '_':
      // "control+a is code 1" becomes "control_a_is_code_1". The cast to unsigned char keeps
      // isalnum defined for bytes above 127.
      std::string name;
      for (const char* c = p.param.what; *c != 0; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return name;
    });

// An event that is neither a key nor text, here mouse motion, types nothing.
TEST(KeyStrokes, OtherEventsMeanNothing) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  KeyTranslator keys;
  EXPECT_EQ(keys.translate(motion), "");
}

}  // namespace
