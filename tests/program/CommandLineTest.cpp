// The program's options: what each command line asks for, and what is refused.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct LineCase {
  std::vector<std::string_view> args;
  bool help;
  bool version;
  bool verbose;
  const char* error;
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ReadsEachOptionAndRefusesAnythingElse) {
  const LineCase& c = GetParam();
  const CommandLine line = parseCommandLine(c.args);
  EXPECT_EQ(line.help, c.help);
  EXPECT_EQ(line.version, c.version);
  EXPECT_EQ(line.verbose, c.verbose);
  EXPECT_EQ(line.error, c.error);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, ::testing::Values(
    LineCase{{},                          false, false, false, ""},
    LineCase{{"--help"},                  true,  false, false, ""},
    LineCase{{"-h"},                      true,  false, false, ""},
    LineCase{{"--version"},               false, true,  false, ""},
    LineCase{{"--verbose"},               false, false, true,  ""},
    LineCase{{"-v"},                      false, false, true,  ""},
    LineCase{{"-v", "--help"},            true,  false, true,  ""},
    LineCase{{"--verbos"},                false, false, false, "unknown option '--verbos'"},
    LineCase{{"-v", "-x", "--help"},      false, false, true,  "unknown option '-x'"},
    LineCase{{"levels"},                  false, false, false, "unexpected argument 'levels'"},
    LineCase{{""},                        false, false, false, "unexpected argument ''"}));
// clang-format on

TEST(UsageTextTest, NamesTheProgramAndEveryOption) {
  const std::string text = usageText("roofjump");
  EXPECT_EQ(text.rfind("Usage: roofjump [--verbose]\n", 0), 0u);
  for (const char* option : {"--verbose", "--help", "--version", "space bar"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

}  // namespace
