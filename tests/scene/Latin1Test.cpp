// The game's one-byte characters and the desktop's UTF-8: every input gives
// something drawable and typeable, and nothing breaks on bad bytes.
#include "scene/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using scene::latin1FromUtf8;
using scene::utf8ForDrawing;

struct Conversion {
  std::string in;
  std::string out;
};

class FromUtf8 : public ::testing::TestWithParam<Conversion> {};
TEST_P(FromUtf8, OneBytePerCharacter) {
  EXPECT_EQ(latin1FromUtf8(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(
    Text, FromUtf8,
    ::testing::Values(Conversion{"", ""}, Conversion{" ", " "}, Conversion{"abc", "abc"},
                      Conversion{"\xc2\x80", "\x80"},          // U+0080, the first of two bytes
                      Conversion{"\xc3\xbf", "\xff"},          // U+00FF, the last Latin-1
                      Conversion{"\xe0\xa0\x80", "?"},         // U+0800, the first of three
                      Conversion{"\xf0\x90\x80\x80", "?"},     // U+10000, the first of four
                      Conversion{"\xf4\x8f\xbf\xbf", "?"},     // U+10FFFF, the last
                      Conversion{"\xc4\x80", "?"},             // U+0100
                      Conversion{"\xf0\x9f\x98\x80", "?"},     // an emoji
                      Conversion{"\xc3", "?"},                 // cut short
                      Conversion{"\xc0\xa0", "??"},            // overlong blank
                      Conversion{"\xe0\x9f\xbf", "???"},       // U+07FF in three bytes: overlong
                      Conversion{"\xf4\x90\x80\x80", "????"},  // beyond U+10FFFF
                      Conversion{"\xed\xa0\x80", "???"},       // a surrogate
                      Conversion{"\xff"
                                 "a",
                                 "?a"}));  // not UTF-8 at all

class ForDrawing : public ::testing::TestWithParam<Conversion> {};
TEST_P(ForDrawing, ValidUtf8StaysElseLatin1) {
  EXPECT_EQ(utf8ForDrawing(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(
    Text, ForDrawing,
    ::testing::Values(Conversion{"100", "100"},
                      Conversion{"/tmp/f\xc3\xa9/ROOF.bmp", "/tmp/f\xc3\xa9/ROOF.bmp"},
                      Conversion{"\xe9", "\xc3\xa9"},  // a typed Latin-1 character
                      Conversion{"\x80", "\xc2\x80"}));

}  // namespace
