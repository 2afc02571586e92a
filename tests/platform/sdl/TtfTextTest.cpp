// Fonts as the game draws them: the faces it names resolve to the faces we
// ship with, and the score box's size comes out of the real font metrics.
#include "platform/sdl/TtfText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "Harness.h"
#include "scene/BuiltinFace.h"

namespace {

using platform::sdl::TtfText;
using scene::Font;

const scene::Font kScoreFont{"Times New Roman", 96};
const scene::Font kDefaultFont{"MS Sans Serif", 11};

class TtfTextTest : public ::testing::Test {
 protected:
  TtfText text;
};

TEST_F(TtfTextTest, TimesNewRomanIsLiberationSerif) {
  EXPECT_EQ(text.fontFile("Times New Roman").family, "Liberation Serif");
}

TEST_F(TtfTextTest, MsSansSerifIsASansFace) {
  const std::string family = text.fontFile("MS Sans Serif").family;
  EXPECT_NE(family.find("Sans"), std::string::npos) << family;
}

struct ScoreSize {
  const char* caption;
  int width;
};

class ScoreBoxSize : public TtfTextTest, public ::testing::WithParamInterface<ScoreSize> {};

// A 96-pixel em: each digit 48 px wide, one line 107 px high.
TEST_P(ScoreBoxSize, DigitsAreHalfAnEmWide) {
  const scene::TextImage image = text.render(GetParam().caption, kScoreFont);
  EXPECT_EQ(image.width, GetParam().width);
  EXPECT_EQ(image.height, 107);
  EXPECT_EQ(image.coverage.size(), static_cast<std::size_t>(image.width) * image.height);
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreBoxSize,
                         ::testing::Values(ScoreSize{"0", 48}, ScoreSize{"000", 144},
                                           ScoreSize{"007", 144}, ScoreSize{"100", 144}));

TEST_F(TtfTextTest, InkIsWhereTheGlyphIsAndNowhereElse) {
  // "1" in a serif face: ink in the middle column, none in the corners.
  const scene::TextImage one = text.render("1", kScoreFont);
  const auto at = [&](int x, int y) {
    return one.coverage[static_cast<std::size_t>(y) * one.width + x];
  };
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(one.width - 1, 0), 0);
  EXPECT_EQ(at(one.width / 2, one.height / 2), 255);
  // A blank has no ink at all.
  const scene::TextImage blank = text.render(" ", kScoreFont);
  EXPECT_GT(blank.width, 0);
  EXPECT_EQ(std::accumulate(blank.coverage.begin(), blank.coverage.end(), 0), 0);
}

TEST_F(TtfTextTest, EmptyCaptionIsOneLineHighAndNoWidth) {
  const scene::TextImage image = text.render("", kScoreFont);
  EXPECT_EQ(image.width, 0);
  EXPECT_EQ(image.height, 107);
}

TEST_F(TtfTextTest, AnyByteCanBeDrawn) {
  // A typed Latin-1 character in a hidden label is drawn like any other.
  for (const char* caption : {"\xe9", "\xff", "\x80", "\x01"}) {
    EXPECT_NO_THROW(text.render(caption, kDefaultFont)) << int(caption[0]);
  }
}

TEST_F(TtfTextTest, RenderingAgainGivesTheSameMask) {
  const scene::TextImage first = text.render("SPACE", kDefaultFont);
  const scene::TextImage again = text.render("SPACE", kDefaultFont);
  EXPECT_EQ(first.width, again.width);
  EXPECT_EQ(first.coverage, again.coverage);
}

TEST_F(TtfTextTest, WrappedTextBreaksAtBlanks) {
  const scene::Font boxFont{"sans-serif", 13};
  const std::string message =
      "Cannot open file \"/a/long/folder/name/ROOF.bmp\". No such file or directory.";
  const scene::TextImage oneLine = text.render(message, boxFont);
  const scene::TextImage wrapped = scene::renderWrapped(text, message, boxFont, 200);
  EXPECT_LE(wrapped.width, 200);  // the path breaks after a '/'
  EXPECT_EQ(wrapped.height % oneLine.height, 0);
  EXPECT_GT(wrapped.height, oneLine.height);
}

// ---------------------------------------------------------------------------
// No font at all: fontconfig with a configuration that names no fonts. The
// built-in face stands in, in the same cells, and each missing face is told
// once.

class TtfTextWithoutFonts : public ::testing::Test {
 protected:
  static std::filesystem::path emptyConfig(const testing_support::TempFolder& folder) {
    folder.write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    return folder.path() / "fonts.conf";
  }

  testing_support::TempFolder folder;
  std::vector<std::string> told;
  TtfText text{[this](const std::string& notice) { told.push_back(notice); }, emptyConfig(folder)};
};

class ScoreBoxSizeWithoutFonts : public TtfTextWithoutFonts,
                                 public ::testing::WithParamInterface<ScoreSize> {};

// The score box keeps its size: 48 px a digit, 107 px high, and the digits
// are written in it.
TEST_P(ScoreBoxSizeWithoutFonts, IsTheSameAsWithTheRealFace) {
  const scene::TextImage image = text.render(GetParam().caption, kScoreFont);
  EXPECT_EQ(image.width, GetParam().width);
  EXPECT_EQ(image.height, 107);
  ASSERT_EQ(image.coverage.size(), static_cast<std::size_t>(image.width) * image.height);
  EXPECT_GT(std::count(image.coverage.begin(), image.coverage.end(), 255), 0);
}

INSTANTIATE_TEST_SUITE_P(Scores, ScoreBoxSizeWithoutFonts,
                         ::testing::Values(ScoreSize{"0", 48}, ScoreSize{"000", 144},
                                           ScoreSize{"007", 144}, ScoreSize{"100", 144}));

TEST_F(TtfTextWithoutFonts, SaysOnceForEachFaceWhichWasMissing) {
  text.render("000", kScoreFont);
  text.render("100", kScoreFont);
  text.render("5", Font{"Times New Roman", 40});
  EXPECT_EQ(told,
            std::vector<std::string>{"no font for \"Times New Roman\"; using the built-in face"});
  scene::renderWrapped(text, "Stream read error.", Font{"sans-serif", 13}, 200);
  text.render("OK", Font{"sans-serif", 13});
  EXPECT_EQ(told,
            (std::vector<std::string>{"no font for \"Times New Roman\"; using the built-in face",
                                      "no font for \"sans-serif\"; using the built-in face"}));
}

TEST_F(TtfTextWithoutFonts, AFaceStillHasNoFileToName) {
  // What --verbose shows as "none found".
  EXPECT_THROW(text.fontFile("Times New Roman"), std::runtime_error);
  EXPECT_TRUE(told.empty());
}

// The face itself is tested with the core (BuiltinFaceTest); here, that it
// is what stands in, a typed Latin-1 character read as the character it is.
TEST_F(TtfTextWithoutFonts, DrawsEveryCaptionInTheBuiltInFace) {
  struct Drawn {
    const char* caption;
    const char* utf8;
    Font font;
  };
  for (const Drawn& d :
       {Drawn{"100", "100", kScoreFont}, Drawn{"", "", kScoreFont},
        Drawn{"Stream read error.", "Stream read error.", Font{"sans-serif", 13}},
        Drawn{"\xe9", "\xc3\xa9", kDefaultFont}, Drawn{"\x01", "\x01", kDefaultFont},
        Drawn{"/tmp/\xc3\xa9t\xc3\xa9", "/tmp/\xc3\xa9t\xc3\xa9", kDefaultFont}}) {
    const scene::TextImage image = text.render(d.caption, d.font);
    const scene::TextImage builtin = scene::renderBuiltin(d.utf8, d.font.heightPx);
    EXPECT_EQ(image.width, builtin.width) << d.caption;
    EXPECT_EQ(image.height, builtin.height) << d.caption;
    EXPECT_EQ(image.coverage, builtin.coverage) << d.caption;
  }
}

struct WrapCase {
  const char* text;
  int wrapWidthPx;
  int lines;
  int widthPx;  // the widest line
};
void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in " << c.wrapWidthPx << " px";
}

class WrappedWithoutFonts : public TtfTextWithoutFonts,
                            public ::testing::WithParamInterface<WrapCase> {};

// The error boxes' text, at 13 px: cells of 6 x 14.
TEST_P(WrappedWithoutFonts, BreaksAtBlanksToStayWithinTheWidth) {
  const scene::TextImage image =
      scene::renderWrapped(text, GetParam().text, Font{"sans-serif", 13}, GetParam().wrapWidthPx);
  EXPECT_EQ(image.height, GetParam().lines * 14);
  EXPECT_EQ(image.width, GetParam().widthPx);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, WrappedWithoutFonts, ::testing::Values(
    WrapCase{"Stream read error.",                 200, 1, 18 * 6},
    WrapCase{"Stream read error.",                  60, 3, 6 * 6},   // "Stream" / "read" / "error."
    WrapCase{"Stream read error.",                  66, 2, 11 * 6},  // "Stream" / "read error."
    WrapCase{"Cannot open file \"/a/long/folder/name/ROOF.bmp\". No such file or directory.",
                                                   200, 3, 31 * 6},
    WrapCase{"Cannot open file \"/a/long/folder/name/ROOF.bmp\". No such file or directory.",
                                                   120, 5, 18 * 6},  // the path breaks after a '/'
    WrapCase{"Cannot open file \"/a/long/folder/name/ROOF.bmp\". No such file or directory.",
                                                   100, 5, 16 * 6},  // "No such file" / "or directory."
    WrapCase{"two\nlines",                         200, 2, 5 * 6},
    WrapCase{"",                                   200, 1, 0}));
// clang-format on

// A configuration that is not there at all is no fonts either.
TEST(TtfTextWithoutConfiguration, DrawsInTheBuiltInFace) {
  testing_support::TempFolder folder;
  std::vector<std::string> told;
  TtfText text([&told](const std::string& notice) { told.push_back(notice); },
               folder.path() / "no-such-fonts.conf");
  EXPECT_EQ(text.render("100", kScoreFont).width, 144);
  EXPECT_EQ(told,
            std::vector<std::string>{"no font for \"Times New Roman\"; using the built-in face"});
}

}  // namespace
