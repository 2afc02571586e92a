// The browser's keys as the game hears them: what each key value types, with
// which modifiers, and which keys the browser may still act on.
#include "platform/web/DomKeys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using platform::web::kAlt;
using platform::web::kAltGraph;
using platform::web::kControl;
using platform::web::kMeta;
using platform::web::kShift;
using platform::web::translateKeyDown;

struct KeyCase {
  const char* what;
  std::string key;  // the DOM `key` value, UTF-8
  unsigned modifiers;
  std::string typed;
  bool suppressDefault;
  bool toGame = true;
};

class DomKeyDownTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DomKeyDownTest, TypesWhatTheDesktopTypes) {
  const KeyCase& c = GetParam();
  const platform::web::DomKeyDown down = translateKeyDown(c.key, c.modifiers);
  EXPECT_EQ(down.typed, c.typed) << c.what;
  EXPECT_EQ(down.suppressDefault, c.suppressDefault) << c.what;
  EXPECT_EQ(down.toGame, c.toGame) << c.what;
  // What does not go down to the game does not come up to it either.
  EXPECT_EQ(platform::web::browsersKey(c.key), !c.toGame) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DomKeyDownTest,
    ::testing::Values(
        // Characters type themselves; space is a character, and scrolls no page.
        KeyCase{"space", " ", 0, " ", true}, KeyCase{"letter", "j", 0, "j", true},
        KeyCase{"shifted letter", "J", kShift, "J", true},
        KeyCase{"Latin-1 letter", "\xc3\xa9", 0, "\xe9", true},
        KeyCase{"beyond Latin-1", "\xd0\x96", 0, "?", true},
        // The named keys that type, with and without control.
        KeyCase{"enter", "Enter", 0, "\r", true},
        KeyCase{"control enter", "Enter", kControl, "\n", false},
        KeyCase{"escape", "Escape", 0, "\x1b", true},
        KeyCase{"backspace, no going back a page", "Backspace", 0, "\b", true},
        KeyCase{"control backspace", "Backspace", kControl, "\x7f", false},
        // Control+letter types its control code; the browser keeps its shortcut.
        KeyCase{"control a", "a", kControl, "\x01", false},
        KeyCase{"control shift Z", "Z", kControl | kShift, "\x1a", false},
        KeyCase{"control digit", "1", kControl, "", false},
        // Tab moves the focus, as the browser does: the game hears none of it.
        KeyCase{"tab is the browser's", "Tab", 0, "", false, false},
        KeyCase{"shift tab is the browser's", "Tab", kShift, "", false, false},
        KeyCase{"control tab is the browser's", "Tab", kControl, "", false, false},
        // Keys that type nothing.
        KeyCase{"shift", "Shift", kShift, "", true}, KeyCase{"arrow", "ArrowLeft", 0, "", true},
        KeyCase{"dead key", "Dead", 0, "", true},
        KeyCase{"unidentified", "Unidentified", 0, "", true},
        KeyCase{"function key stays the browser's", "F5", 0, "", false},
        KeyCase{"F12 stays the browser's", "F12", 0, "", false},
        // Alt shortcuts type nothing, Enter included; AltGr types.
        KeyCase{"alt letter", "x", kAlt, "", true}, KeyCase{"alt enter", "Enter", kAlt, "", true},
        KeyCase{"AltGraph", "@", kAltGraph, "@", true},
        KeyCase{"AltGraph reported with alt", "@", kAltGraph | kAlt, "@", true},
        KeyCase{"control+alt stands for AltGr", "\xe2\x82\xac", kControl | kAlt, "?", true},
        KeyCase{"control+alt letter", "q", kControl | kAlt, "q", true},
        // Command shortcuts are the browser's.
        KeyCase{"meta letter", "r", kMeta, "", false}),
    [](const ::testing::TestParamInfo<KeyCase>& param) {
      std::string name;
      for (char ch : std::string(param.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      }
      return name;
    });

TEST(DomKeysTest, EnterSpaceAndEscapeCloseABox) {
  for (const char* key : {"Enter", " ", "Escape"}) {
    EXPECT_TRUE(scene::closesErrorBox(translateKeyDown(key, 0).key)) << key;
  }
  for (const char* key : {"j", "Tab", "Backspace", "Shift"}) {
    EXPECT_FALSE(scene::closesErrorBox(translateKeyDown(key, 0).key)) << key;
  }
}

}  // namespace
