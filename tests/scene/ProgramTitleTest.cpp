// How every error box is titled: the program's file name, first character as
// it is, the rest in small letters, in whatever script the name is written.
#include "scene/ProgramTitle.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

namespace {

struct TitleCase {
  const char* path;
  const char* title;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << std::quoted(c.path);
}

class ProgramTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ProgramTitleTest, TheFileNameUpToItsFirstFullStopInLowerCaseAfterTheFirstLetter) {
  EXPECT_EQ(scene::programTitle(GetParam().path), GetParam().title);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, ProgramTitleTest, ::testing::Values(
    TitleCase{"/home/a/roofjump/build/roofjump", "roofjump"},
    TitleCase{"roofjump",                        "roofjump"},
    TitleCase{"./ROOFJUMP",                      "Roofjump"},
    TitleCase{"/opt/x.y/RoofJump.Game.exe",      "Roofjump"},
    TitleCase{"rOOF",                            "roof"},
    TitleCase{"",                                ""},
    TitleCase{"/usr/games/",                     ""}));

// Two-byte capitals become two-byte small letters; the first character is
// left as it is, whatever its length.
INSTANTIATE_TEST_SUITE_P(Scripts, ProgramTitleTest, ::testing::Values(
    TitleCase{"/usr/games/JÜMP",     "Jümp"},        // Latin-1 Supplement
    TitleCase{"ÉCOLE.bin",           "École"},
    TitleCase{"éCOLE",               "école"},
    TitleCase{"ÀÖØÞ",                "Àöøþ"},        // both ends of both runs
    TitleCase{"A×B÷C",               "A×b÷c"},       // signs have no case
    TitleCase{"STRAßE",              "Straße"},
    TitleCase{"ŁÓDŹ",                "Łódź"},        // Latin Extended-A
    TitleCase{"ĀĀāĲĸĹŇŊŷŸŹŽſ",       "Āāāĳĸĺňŋŷÿźžſ"},
    TitleCase{"İİ",                  "İi"},          // dotted capital I: one byte less
    TitleCase{"ΆΛΜΑ",                "Άλμα"},        // Greek
    TitleCase{"ΆΈΉΊΌΎΏ",             "Άέήίόύώ"},
    TitleCase{"ΑΡΣΩΪΫ",              "Αρσωϊϋ"},
    TitleCase{"ΟΔΥΣΣΕΥΣ",            "Οδυσσευσ"},    // no final sigma
    TitleCase{"ΠΑΙΧΝΙΔΙ.x86_64",     "Παιχνιδι"},
    TitleCase{"ПРЫЖОК",              "Прыжок"},      // Cyrillic
    TitleCase{"АЯЀЁЉЏ",              "Аяѐёљџ"},
    TitleCase{"ѠѢҊӀӁӐԮ",             "Ѡѣҋӏӂӑԯ"},
    TitleCase{"ԱԲԳ",                 "ԱԲԳ"},         // Armenian is not covered; Han and emoji have no case
    TitleCase{"R\u4E2D\U0001F680",   "R\u4E2D\U0001F680"}));

// Bytes that are no well-formed character pass as they are, each one a
// character of its own; the letters around them are still lowered.
INSTANTIATE_TEST_SUITE_P(BrokenUtf8, ProgramTitleTest, ::testing::Values(
    TitleCase{"J\xDCMP",             "J\xDCmp"},             // a Latin-1 byte
    TitleCase{"\xDCMP",              "\xDCmp"},
    TitleCase{"JUMP\xC3",            "Jump\xC3"},            // cut short at the end
    TitleCase{"J\xC3Mp",             "J\xC3mp"},             // cut short by a letter
    TitleCase{"J\x80\xC3\x9C",       "J\x80\xC3\xBC"},       // a stray continuation byte
    TitleCase{"J\xC0\x80M",          "J\xC0\x80m"},          // overlong
    TitleCase{"J\xE0\x80\xAFM",      "J\xE0\x80\xAFm"},      // overlong, three bytes
    TitleCase{"J\xED\xA0\x80M",      "J\xED\xA0\x80m"},      // a surrogate
    TitleCase{"J\xF4\x90\x80\x80M",  "J\xF4\x90\x80\x80m"},  // past U+10FFFF
    TitleCase{"J\xFF\xFEM",          "J\xFF\xFEm"}));
// clang-format on

}  // namespace
