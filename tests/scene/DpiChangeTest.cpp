// The game window on a monitor of another DPI: the factor it takes there, as
// at start, and where its frame goes against the rectangle the system
// suggests.
#include "scene/DpiChange.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "scene/PixelScale.h"

namespace {

using scene::FrameBorders;
using scene::Rect;

std::string text(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height);
}

// A thin caption at 96 dpi, twice as thick at 192, 1.5 times at 144.
constexpr FrameBorders kFrame96{23, 3, 3, 3};
constexpr FrameBorders kFrame144{34, 4, 4, 4};
constexpr FrameBorders kFrame192{46, 6, 6, 6};
constexpr Rect k4K{0, 0, 3840, 2100};

struct Case {
  const char* what;
  int asked;
  int dpi;
  Rect suggested;
  FrameBorders borders;
  std::optional<Rect> usable;
  int scale;
  Rect frame;
};

TEST(DpiChangeTest, TheFactorAsAtStartAndTheFrameOnTheSuggestedRectangle) {
  // clang-format off
  const Case cases[] = {
      // The system's guess is the game's size: its rectangle as it is.
      {"96 to 192", 0, 192, {1000, 100, 1290, 1002}, kFrame192, k4K, 2, {1000, 100, 1290, 1002}},
      {"192 to 96", 0, 96, {200, 300, 645, 501}, kFrame96, k4K, 1, {200, 300, 645, 501}},
      {"96 to 288", 0, 288, {0, 0, 1935, 1503}, kFrame192, k4K, 3, {3, 13, 1929, 1477}},
      // 150 % is twice as large (from 144 on at least 2), and larger than
      // the system's guess: the frame keeps its middle.
      {"96 to 144", 0, 144, {1000, 100, 966, 750}, kFrame144, k4K, 2, {840, -19, 1286, 988}},
      // 125 % stays at 1, smaller than the guess, in its middle.
      {"96 to 120", 0, 120, {1000, 100, 806, 626}, kFrame96, k4K, 1, {1080, 162, 645, 501}},
      // The command line's factor stands, on any DPI ...
      {"--scale 3 at 96", 3, 96, {0, 0, 645, 501}, kFrame96, k4K, 3, {-639, -475, 1923, 1451}},
      // ... lowered to what the new monitor has room for, as at start.
      {"--scale 3, small", 3, 192, {0, 0, 1290, 1002}, kFrame192, Rect{0, 0, 1280, 984}, 2,
       {0, 0, 1290, 1002}},
      {"200 % on 1366 x 768", 0, 192, {0, 0, 1290, 1002}, kFrame192, Rect{0, 0, 1366, 728}, 1,
       {319, 237, 651, 527}},
      {"no work area known", 0, 192, {0, 0, 1290, 1002}, kFrame192, std::nullopt, 2,
       {0, 0, 1290, 1002}},
      {"a dpi below 96", 0, 72, {10, 10, 500, 400}, kFrame96, k4K, 1, {-63, -41, 645, 501}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const scene::WindowAtDpi at =
        scene::windowAtDpi(c.asked, c.dpi, 639, 475, c.suggested, c.borders, c.usable);
    EXPECT_EQ(at.scale, c.scale);
    EXPECT_EQ(text(at.frame), text(c.frame));
    // The client area is the factor's, inside the frame.
    EXPECT_EQ(text(at.client), text({c.frame.left + c.borders.left, c.frame.top + c.borders.top,
                                     639 * c.scale, 475 * c.scale}));
  }
}

// A box keeps its own size at any DPI; only its frame changes.
TEST(DpiChangeTest, ABoxKeepsItsClientAreaOnTheSuggestedRectangle) {
  EXPECT_EQ(text(scene::frameOnSuggested(300, 120, kFrame192, {500, 400, 312, 172})),
            text({500, 400, 312, 172}));
  // Windows scaled the box's rectangle with the DPI; the box stays its size
  // in the middle of it (an odd difference rounds towards the top-left).
  EXPECT_EQ(text(scene::frameOnSuggested(300, 120, kFrame192, {500, 400, 613, 293})),
            text({650, 460, 312, 172}));
  EXPECT_EQ(text(scene::frameOnSuggested(300, 120, kFrame96, {500, 400, 300, 140})),
            text({497, 397, 306, 146}));
}

TEST(DpiChangeTest, TheDpisFactor) {
  for (const auto& [dpi, scale] : {std::pair{96, 1},
                                   {120, 1},
                                   {143, 1},
                                   {144, 2},
                                   {192, 2},
                                   {240, 2},
                                   {288, 3},
                                   {0, 1},
                                   {-96, 1},
                                   {2000, scene::kMaxPixelScale}}) {
    EXPECT_EQ(scene::dpiPixelScale(dpi), scale) << dpi << " dpi";
  }
}

}  // namespace
