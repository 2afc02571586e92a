// Wrapping a box's message, measured in a face where every character is one
// pixel wide, so a width is a count of characters.
#include "scene/TextWrap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

int oneEach(std::string_view text) {
  return static_cast<int>(text.size());
}

struct WrapCase {
  const char* what;
  const char* text;
  int width;
  Lines lines;
};

class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, BreaksAsAPlayerExpects) {
  EXPECT_EQ(scene::wrapText(GetParam().text, GetParam().width, oneEach), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, WrapTextTest,
    ::testing::Values(
        WrapCase{"fits", "Stream read error.", 40, {"Stream read error."}},
        WrapCase{"exactly fits", "Stream read error.", 18, {"Stream read error."}},
        WrapCase{"empty", "", 10, {""}}, WrapCase{"blanks only", "   ", 10, {""}},
        WrapCase{"runs of blanks are one break", "  one   two  ", 40, {"one two"}},
        // Greedy would leave "d" alone under "aaa bbb ccc".
        WrapCase{"a last word gets company", "aaa bbb ccc d", 11, {"aaa bbb", "ccc d"}},
        // "aaaaa" over "b c ddd" and "aaaaa b" over "c ddd" are both 7 wide:
        // between equals, more goes below.
        WrapCase{"a tie gives the last line more", "aaaaa b c ddd", 9, {"aaaaa", "b c ddd"}},
        // Only the last two lines share; the first stays full.
        WrapCase{
            "earlier lines stay full", "aaaa bbbb cccc ddd e", 9, {"aaaa bbbb", "cccc", "ddd e"}},
        WrapCase{"a lone last word in a real message",
                 "Cannot open file \"/tmp/x/WALL2.bmp\". No such file or directory.",
                 62,
                 {"Cannot open file \"/tmp/x/WALL2.bmp\".", "No such file or directory."}},
        WrapCase{"the last two lines share evenly",
                 "Cannot open file \"/tmp/x/WALL2.bmp\". No such file or directory.",
                 40,
                 {"Cannot open file \"/tmp/x/WALL2.bmp\".", "No such file or directory."}},
        // A path wider than a line breaks after its slashes, as much on a
        // line as fits.
        WrapCase{"a long path breaks after a slash",
                 "Cannot open file \"/home/player/games/roofjump/WALL2.bmp\".",
                 20,
                 {"Cannot open file", "\"/home/player/games/", "roofjump/WALL2.bmp\"."}},
        WrapCase{"a Windows path breaks after its backslashes",
                 "Cannot open file \"C:\\Users\\player\\roofjump\\WALL2.bmp\".",
                 20,
                 {"Cannot open file", "\"C:\\Users\\player\\", "roofjump\\WALL2.bmp\"."}},
        WrapCase{"a word with no slash stands out",
                 "see abcdefghijklmnop now",
                 10,
                 {"see", "abcdefghijklmnop", "now"}},
        WrapCase{
            "two words that never fit together", "abcdefgh ijklmnop", 10, {"abcdefgh", "ijklmnop"}},
        // Each paragraph wraps and balances on its own.
        WrapCase{"a line break starts a line",
                 "aaa bbb ccc d\nshort",
                 11,
                 {"aaa bbb", "ccc d", "short"}},
        WrapCase{"an empty paragraph", "a\n\nb", 10, {"a", "", "b"}}),
    [](const ::testing::TestParamInfo<WrapCase>& param) {
      std::string name = param.param.what;
      for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      return name;
    });

// Over many widths, a real message: every word kept in order, no line wider
// than the width, and a last word alone only where the word above it cannot
// join it.
TEST(WrapText, KeepsEveryWordWithinTheWidthAndLeavesNoLoneLastWord) {
  const std::string message =
      "Cannot open file \"/srv/games/roofjump/WALL2.bmp\". No such file or directory.";
  for (int width = 32; width <= 90; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    const Lines lines = scene::wrapText(message, width, oneEach);
    std::string all;
    for (const std::string& line : lines) {
      EXPECT_LE(oneEach(line), width) << line;
      EXPECT_FALSE(line.empty() || line.front() == ' ' || line.back() == ' ') << '"' << line << '"';
      all += (all.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(all, message);
    if (lines.size() >= 2 && lines.back().find(' ') == std::string::npos) {
      const std::string& above = lines[lines.size() - 2];
      const std::size_t blank = above.rfind(' ');
      EXPECT_TRUE(blank == std::string::npos ||
                  oneEach(above.substr(blank + 1) + " " + lines.back()) > width)
          << '"' << above << "\" over \"" << lines.back() << '"';
    }
  }
}

}  // namespace
