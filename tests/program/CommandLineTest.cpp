// The program's options: what each command line asks for, and what is refused.
#include "program/CommandLine.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// One command line and every field parseCommandLine should give back for it. The last two fields
// have defaults, so only the cases about --scale and --reduce-motion spell them out; the rest
// expect scale 0 and reduceMotion false.
struct LineCase {
  std::vector<std::string_view> args;
  bool help;
  bool version;
  bool verbose;
  // The FOLDER the line names. With no arguments at all it is the empty text. With more than one
  // it is the first; the second becomes the error.
  const char* folder;
  // The message for the first argument refused. Parsing stops there: {"-v", "-x", "--help"} keeps
  // verbose from -v but not help from --help. Earlier results stand, as "mine" does as the folder
  // when "theirs" is refused.
  const char* error;
  // 0 when no --scale is given. A given factor is always 1 to 8, and the last one wins:
  // {"--scale=2", "--scale=4"} gives 4.
  int scale = 0;
  bool reduceMotion = false;
};

// Each LineCase below runs as its own test, named by its index in the list.
class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

// Every field is checked in every case, so a case states all of them, not only the option it is
// about. A stray flag set by one option would show up as a failure in the unrelated cases.
TEST_P(CommandLineTest, ReadsEachOptionAndRefusesAnythingElse) {
  const LineCase& c = GetParam();
  // The args hold only what follows the program's name, so an empty list is a bare invocation.
  const CommandLine line = parseCommandLine(c.args);
  EXPECT_EQ(line.help, c.help);
  EXPECT_EQ(line.version, c.version);
  EXPECT_EQ(line.verbose, c.verbose);
  // After "--" everything counts as a folder, so {"--", "--help"} sets the folder and not help.
  EXPECT_EQ(line.folder, c.folder);
  // With {"--scale", "--verbose"}, --scale takes the next argument as its factor even when it
  // looks like an option. That refuses it, rather than reading --scale as missing its factor.
  EXPECT_EQ(line.error, c.error);
  EXPECT_EQ(line.scale, c.scale);
  EXPECT_EQ(line.reduceMotion, c.reduceMotion);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, ::testing::Values(
    LineCase{{},                          false, false, false, "",       ""},
    LineCase{{"--help"},                  true,  false, false, "",       ""},
    LineCase{{"-h"},                      true,  false, false, "",       ""},
    LineCase{{"--version"},               false, true,  false, "",       ""},
    LineCase{{"--verbose"},               false, false, true,  "",       ""},
    LineCase{{"-v"},                      false, false, true,  "",       ""},
    LineCase{{"-v", "--help"},            true,  false, true,  "",       ""},
    LineCase{{"--verbos"},                false, false, false, "",       "unknown option '--verbos'"},
    LineCase{{"-v", "-x", "--help"},      false, false, true,  "",       "unknown option '-x'"},
    LineCase{{"-"},                       false, false, false, "",       "unknown option '-'"},
    // One FOLDER, before or after the options.
    LineCase{{"mine"},                    false, false, false, "mine",   ""},
    LineCase{{"-v", "~/my roof/"},        false, false, true,  "~/my roof/", ""},
    LineCase{{"mine", "--verbose"},       false, false, true,  "mine",   ""},
    LineCase{{"mine", "theirs"},          false, false, false, "mine",   "unexpected argument 'theirs' (one FOLDER at most)"},
    LineCase{{"mine", "-v", "mine"},      false, false, true,  "mine",   "unexpected argument 'mine' (one FOLDER at most)"},
    LineCase{{""},                        false, false, false, "",       "empty FOLDER"},
    // After "--" a folder may start with a dash; options are folders there.
    LineCase{{"--", "-v"},                false, false, false, "-v",     ""},
    LineCase{{"-v", "--", "--help"},      false, false, true,  "--help", ""},
    LineCase{{"--", "a", "b"},            false, false, false, "a",      "unexpected argument 'b' (one FOLDER at most)"},
    LineCase{{"--", "--"},                false, false, false, "--",     ""},
    // --scale N or --scale=N, a whole factor from 1 to 8; the last one counts.
    LineCase{{"--scale", "2"},            false, false, false, "",       "", 2},
    LineCase{{"--scale=3", "mine"},       false, false, false, "mine",   "", 3},
    LineCase{{"mine", "--scale", "1"},    false, false, false, "mine",   "", 1},
    LineCase{{"--scale", "8", "-v"},      false, false, true,  "",       "", 8},
    LineCase{{"--scale=2", "--scale=4"},  false, false, false, "",       "", 4},
    LineCase{{"--scale", "2", "4"},       false, false, false, "4",      "", 2},
    LineCase{{"--scale"},                 false, false, false, "",       "option '--scale' needs a factor (a whole number from 1 to 8)"},
    LineCase{{"--scale", "0"},            false, false, false, "",       "invalid factor '0' for --scale (a whole number from 1 to 8)"},
    LineCase{{"--scale", "9"},            false, false, false, "",       "invalid factor '9' for --scale (a whole number from 1 to 8)"},
    LineCase{{"--scale", "-2"},           false, false, false, "",       "invalid factor '-2' for --scale (a whole number from 1 to 8)"},
    LineCase{{"--scale", "1.5"},          false, false, false, "",       "invalid factor '1.5' for --scale (a whole number from 1 to 8)"},
    LineCase{{"--scale="},                false, false, false, "",       "invalid factor '' for --scale (a whole number from 1 to 8)"},
    LineCase{{"--scale", "--verbose"},    false, false, false, "",       "invalid factor '--verbose' for --scale (a whole number from 1 to 8)"},
    LineCase{{"--scales"},                false, false, false, "",       "unknown option '--scales'"},
    LineCase{{"--", "--scale", "2"},      false, false, false, "--scale", "unexpected argument '2' (one FOLDER at most)"},
    // --reduce-motion, anywhere among the options; a folder after "--".
    LineCase{{"--reduce-motion"},         false, false, false, "",       "", 0, true},
    LineCase{{"mine", "--reduce-motion", "--scale=2"}, false, false, false, "mine", "", 2, true},
    LineCase{{"--reduce-motion=yes"},     false, false, false, "",       "unknown option '--reduce-motion=yes'"},
    LineCase{{"--reduce"},                false, false, false, "",       "unknown option '--reduce'"},
    LineCase{{"--", "--reduce-motion"},   false, false, false, "--reduce-motion", ""}));
// clang-format on

TEST(UsageTextTest, NamesTheProgramAndEveryOption) {
  // The program name is passed in and heads the usage line.
  const std::string text = usageText("roofjump");
  // rfind at position 0 only matches at the very start, so this checks that the text begins with
  // the usage line.
  EXPECT_EQ(text.rfind("Usage: roofjump [--verbose] [--scale N] [--reduce-motion] [FOLDER]\n", 0),
            0u);
  // Each option, and the space bar, must appear somewhere in the text; their order and wording
  // beyond that are left free.
  for (const char* option : {"--verbose", "--scale N", "--reduce-motion", "--help", "--version",
                             "FOLDER", "space bar"}) {
    // Streaming the option names which one is missing when the check fails.
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

// The whole text is compared exactly: the name and version on one line, then the licence on a line
// of its own, each ending in a newline.
TEST(VersionTextTest, NamesTheVersionThenTheLicenceOnALineOfItsOwn) {
  EXPECT_EQ(versionText("roofjump", "1.2.3"),
            "roofjump 1.2.3\nFree software under the MIT licence: use, copy, change and pass it "
            "on.\n");
}

}  // namespace
