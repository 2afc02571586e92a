// The key rules, once for every platform: what a key types by itself as it
// goes down, what its text types, and which keys close an error box.
#include "scene/TypedKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>

namespace {

using scene::Key;
using scene::KeyModifiers;
using scene::KeyStroke;

// Positional flags for control, Alt and AltGr, in that order; each constant sets just the ones its
// name lists.
constexpr KeyModifiers kNone{};
constexpr KeyModifiers kControl{true, false, false};
constexpr KeyModifiers kAlt{false, true, false};
constexpr KeyModifiers kAltGr{false, false, true};
constexpr KeyModifiers kControlAlt{true, true, false};
// AltGr with Alt still types its text, and control with Alt but no AltGr types text the same way;
// the cases below check both.
constexpr KeyModifiers kAltGrAlt{false, true, true};
constexpr KeyModifiers kControlAltGr{true, false, true};

// A key going down and the expected output of each of the three typing functions for it; an empty
// string means that function must type nothing.
struct StrokeCase {
  const char* what;
  KeyStroke stroke;
  std::string text;    // what the stroke sends, UTF-8
  std::string byKey;   // typedByKey
  std::string byText;  // typedText
};

// Prints only the label, so a failing case is named in words rather than by the raw bytes of its
// strings.
void PrintTo(const StrokeCase& c, std::ostream* os) {
  *os << c.what;
}

class TypedKeysTest : public ::testing::TestWithParam<StrokeCase> {};

// Every case is checked against all three functions, so a stroke that should type nothing must
// come back empty from each.
TEST_P(TypedKeysTest, TypesByKeyAndByText) {
  const StrokeCase& c = GetParam();
  // Control turns a letter into its place in the alphabet, either case: a gives 1, z and Z give
  // 26, and the neighbours @, [, ` and { give nothing, as do digits and Latin-1 letters.
  EXPECT_EQ(scene::typedByKey(c.stroke), c.byKey);
  // Text becomes one byte per character: a Latin-1 character keeps its byte (U+00E9 becomes 0xE9),
  // anything beyond it or broken becomes a question mark, and control alone or Alt alone drops the
  // text entirely; Tab ignores its text too.
  EXPECT_EQ(scene::typedText(c.stroke, c.text), c.byText);
  // A platform that reports both at once gets both, key first.
  EXPECT_EQ(scene::typedByStroke(c.stroke, c.text), c.byKey + c.byText);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, TypedKeysTest, ::testing::Values(
    // Characters are their text, one byte each.
    StrokeCase{"letter",                {Key::Character, 'j', kNone},        "j",  "",     "j"},
    StrokeCase{"shifted letter",        {Key::Character, 'J', kNone},        "J",  "",     "J"},
    StrokeCase{"space",                 {Key::Space, ' ', kNone},            " ",  "",     " "},
    StrokeCase{"Latin-1 letter",        {Key::Character, 0xE9, kNone},       "\xc3\xa9", "", "\xe9"},
    StrokeCase{"beyond Latin-1",        {Key::Character, 0x416, kNone},      "\xd0\x96", "", "?"},
    StrokeCase{"broken UTF-8",          {Key::Character, 0, kNone},          "\xff", "",   "?"},
    StrokeCase{"several characters",    {Key::Character, 'a', kNone},        "a\xe2\x82\xac" "b", "", "a?b"},
    StrokeCase{"a keypad digit's text", {Key::Other, 0, kNone},              "1",  "",     "1"},
    // The named keys type from the key, with and without control.
    StrokeCase{"enter",                 {Key::Enter, 0, kNone},              "",   "\r",   ""},
    StrokeCase{"control enter",         {Key::Enter, 0, kControl},           "",   "\n",   ""},
    StrokeCase{"escape",                {Key::Escape, 0, kNone},             "",   "\x1b", ""},
    StrokeCase{"control escape",        {Key::Escape, 0, kControl},          "",   "\x1b", ""},
    StrokeCase{"backspace",             {Key::Backspace, 0, kNone},          "",   "\b",   ""},
    StrokeCase{"control backspace",     {Key::Backspace, 0, kControl},       "",   "\x7f", ""},
    // Control+letter types its code, its text nothing; other keys nothing.
    StrokeCase{"control a",             {Key::Character, 'a', kControl},     "a",  "\x01", ""},
    StrokeCase{"control shift Z",       {Key::Character, 'Z', kControl},     "Z",  "\x1a", ""},
    StrokeCase{"control z",             {Key::Character, 'z', kControl},     "",   "\x1a", ""},
    StrokeCase{"control @, before A",   {Key::Character, '@', kControl},     "@",  "",     ""},
    StrokeCase{"control [, after Z",    {Key::Character, '[', kControl},     "[",  "",     ""},
    StrokeCase{"control `, before a",   {Key::Character, '`', kControl},     "`",  "",     ""},
    StrokeCase{"control {, after z",    {Key::Character, '{', kControl},     "{",  "",     ""},
    StrokeCase{"control digit",         {Key::Character, '1', kControl},     "1",  "",     ""},
    StrokeCase{"control, no character", {Key::Character, 0, kControl},      "x",  "",     ""},
    StrokeCase{"control space",         {Key::Space, ' ', kControl},         " ",  "",     ""},
    StrokeCase{"control Latin-1",       {Key::Character, 0xE9, kControl},    "\xc3\xa9", "", ""},
    StrokeCase{"control tab",           {Key::Tab, 0, kControl},             "",   "",     ""},
    // An Alt shortcut types nothing, Enter included.
    StrokeCase{"alt letter",            {Key::Character, 'x', kAlt},         "x",  "",     ""},
    StrokeCase{"alt enter",             {Key::Enter, 0, kAlt},               "",   "",     ""},
    StrokeCase{"alt escape",            {Key::Escape, 0, kAlt},              "",   "",     ""},
    StrokeCase{"alt backspace",         {Key::Backspace, 0, kAlt},           "",   "",     ""},
    // AltGr types its text, and no control code; control+Alt stands for it.
    StrokeCase{"AltGr",                 {Key::Character, 'q', kAltGr},       "@",  "",     "@"},
    StrokeCase{"AltGr with alt",        {Key::Character, 'q', kAltGrAlt},    "@",  "",     "@"},
    StrokeCase{"AltGr with control",    {Key::Character, 'e', kControlAltGr}, "\xe2\x82\xac", "", "?"},
    StrokeCase{"control+alt",           {Key::Character, 'q', kControlAlt},  "q",  "",     "q"},
    StrokeCase{"control+alt enter",     {Key::Enter, 0, kControlAlt},        "",   "\r",   ""},
    StrokeCase{"control+alt backspace", {Key::Backspace, 0, kControlAlt},    "",   "\b",   ""},
    // Keys that type nothing, whatever text comes with them.
    StrokeCase{"tab",                   {Key::Tab, 0, kNone},                "\t", "",     ""},
    StrokeCase{"shift, an arrow, F5",   {Key::Other, 0, kNone},              "",   "",     ""},
    StrokeCase{"control other",         {Key::Other, 'a', kControl},         "",   "",     ""}),
    [](const ::testing::TestParamInfo<StrokeCase>& param) {
      // gtest accepts only letters, digits and underscores in a case's name and rejects two cases
      // with the same name, so each label must stay distinct after its other characters become
      // underscores, as "control, no character" becomes "control__no_character".
      std::string name = param.param.what;
      std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
      return name;
    });
// clang-format on

TEST(TypedKeysTest, EnterSpaceAndEscapeCloseABoxAndNoOtherKey) {
  // Tab and Backspace must not close the box, nor the keys reported as Character or Other,
  // whatever they type.
  for (Key key : {Key::Enter, Key::Space, Key::Escape}) {
    EXPECT_TRUE(scene::closesErrorBox(key)) << static_cast<int>(key);
  }
  for (Key key : {Key::Other, Key::Character, Key::Backspace, Key::Tab}) {
    EXPECT_FALSE(scene::closesErrorBox(key)) << static_cast<int>(key);
  }
}

}  // namespace
