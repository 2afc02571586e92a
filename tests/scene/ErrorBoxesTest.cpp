// What an error box says.
#include <gtest/gtest.h>

#include "scene/ErrorBoxes.h"

namespace {

// Pairs the message as raised with the text its box should show.
struct TextCase {
  const char* message;
  const char* shown;
};
// Googletest finds this by argument lookup and names a failing row by its quoted message alone.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << '"' << c.message << '"';
}

class ErrorBoxTextTest : public ::testing::TestWithParam<TextCase> {};

// Letters and digits sort after '.', so they gain one; '.', '!' and ')' do not, and an empty
// message stays empty.
TEST_P(ErrorBoxTextTest, AFullStopIsAddedAfterACharacterThatSortsAfterIt) {
  EXPECT_EQ(scene::errorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    ::testing::Values(TextCase{"Stream read error", "Stream read error."},
                      TextCase{"Cannot open file \"/tmp/g/ROOF.bmp\". No such file or directory",
                               "Cannot open file \"/tmp/g/ROOF.bmp\". No such file or directory."},
                      TextCase{"Already ends.", "Already ends."}, TextCase{"Wow!", "Wow!"},
                      TextCase{"(quoted)", "(quoted)"}, TextCase{"count 7", "count 7."},
                      TextCase{"", ""}));

}  // namespace
