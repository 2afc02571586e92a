// What the page says about a dropped picture the game's box will refuse: the
// reader's reason, read from the file as the game reads it.
#include "platform/web/PictureProblem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "Harness.h"

namespace {

// A header that claims width x height, with no pixels behind it.
std::vector<std::uint8_t> headerOnly(int width, int height) {
  bmptest::BmpBuilder b;
  b.width = width;
  b.height = height;
  return b.bytes();
}

std::vector<std::uint8_t> notBm() {
  std::vector<std::uint8_t> bytes = bmptest::solidBitmap(0x112233);
  bytes[0] = 'P';
  return bytes;
}

struct Case {
  const char* name;
  std::optional<std::vector<std::uint8_t>> file;  // none: no such file
  std::string problem;                            // the whole text, or how it starts
  bool wholeText;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class PictureProblemTest : public ::testing::TestWithParam<Case> {};

TEST_P(PictureProblemTest, IsTheReadersReasonOrNothingForAPictureThatReads) {
  const Case& c = GetParam();
  testing_support::TempFolder folder;
  if (c.file) {
    folder.write("SPACE.bmp", *c.file);
  }
  const std::string problem = platform::web::pictureProblem(folder.path() / "SPACE.bmp");
  if (c.wholeText) {
    EXPECT_EQ(problem, c.problem);
  } else {
    EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, PictureProblemTest, ::testing::Values(
    Case{"Reads", bmptest::solidBitmap(0x112233, 640, 480), "", true},
    Case{"EmptyFileIsAnEmptyPicture", std::vector<std::uint8_t>{}, "", true},
    Case{"LargerThanTheReaderReads", headerOnly(6000, 4500),
         "picture of 6000 x 4500 pixels is over the 4096 x 4096 limit "
         "(27000000 > 16777216 pixels)", true},
    Case{"NoBM", notBm(), "file starts with bytes 0x50 0x4d, not \"BM\"", true},
    Case{"NoFileGivesTheGamesOwnText", std::nullopt, "Cannot open file \"", false}),
    [](const auto& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace
