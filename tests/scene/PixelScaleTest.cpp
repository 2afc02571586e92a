// Large screens: the factor asked for on the command line or by the desktop,
// where the frame goes in a window of any size, and the crisp copy itself.
#include "scene/PixelScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using scene::Framebuffer;
using scene::placeFrame;
using scene::Rect;

TEST(PixelScaleTest, AFactorIsAPlainWholeNumberFromOneToEight) {
  // clang-format off
  const struct { std::string_view text; std::optional<int> scale; } cases[] = {
      {"1", 1}, {"2", 2}, {"8", 8}, {"03", 3},
      {"0", std::nullopt}, {"9", std::nullopt}, {"-1", std::nullopt}, {"+2", std::nullopt},
      {"2.0", std::nullopt}, {"2x", std::nullopt}, {" 2", std::nullopt}, {"", std::nullopt},
      {"two", std::nullopt}, {"99999999999999999999", std::nullopt}};
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(scene::parsePixelScale(c.text), c.scale) << '"' << c.text << '"';
  }
}

TEST(PixelScaleTest, TheDesktopsFactorFromGdkScaleElseFromXftDpi) {
  // clang-format off
  const struct { std::string_view gdkScale, xftDpi; int scale; } cases[] = {
      {"",    "",       1},  // nothing set: the game's own size
      {"2",   "",       2},
      {"3",   "96",     3},  // GDK_SCALE wins over the dpi...
      {"1",   "192",    1},  // ...even when it asks for the natural size
      {"0",   "192",    2},  // ...but only when it is a factor at all
      {"1.5", "",       1},
      {"two", "288",    3},
      {" 2 ", "",       2},
      {"",    "96",     1},
      {"",    "120",    1},
      {"",    "143.9",  1},
      {"",    "144",    2},  // one and a half: too small at 1
      {"",    "192",    2},
      {"",    "240",    2},  // two and a half, rounded down
      {"",    "288",    3},
      {"",    "384.0",  4},
      {"",    " 192\t", 2},
      {"",    "100000", 8},  // never past the largest factor
      {"",    "192dpi", 1},  // unreadable: as if unset
      {"",    "inf",    1},
      {"",    "nan",    1},
      {"",    "-192",   1}};
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(scene::desktopPixelScale(c.gdkScale, c.xftDpi), c.scale)
        << "GDK_SCALE \"" << c.gdkScale << "\", Xft.dpi \"" << c.xftDpi << '"';
  }
}

TEST(PixelScaleTest, TheLargestFactorThatFitsIsAtLeastOne) {
  // clang-format off
  const struct { int width, height, scale; } cases[] = {
      {639, 475, 1}, {1277, 950, 1}, {1278, 949, 1}, {1278, 950, 2},
      {1280, 1024, 2}, {1920, 1080, 2}, {2560, 1440, 3}, {3840, 2160, 4},
      {800, 600, 1}, {100, 100, 1}, {0, 0, 1}, {20000, 20000, 8}};
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(scene::largestFittingScale(639, 475, c.width, c.height), c.scale)
        << c.width << " x " << c.height;
  }
}

TEST(PixelScaleTest, TheWindowsFactorIsTheLargestThatFitsAndSaysSoWhenAskedFor) {
  const std::optional<Rect> unknown;
  // clang-format off
  const struct { int asked, desktop; std::optional<Rect> usable; int scale; std::string_view notice; }
      cases[] = {
      // Asked for and fits: as asked, whatever the desktop says.
      {2, 1, Rect{0, 0, 1280, 1024}, 2, ""},
      {1, 3, Rect{0, 0, 3840, 2160}, 1, ""},
      {2, 1, Rect{0, 0, 1278, 950},  2, ""},  // exactly
      {4, 1, Rect{0, 0, 3840, 2160}, 4, ""},
      // Asked for and too large: the largest that fits, said in one line.
      {2, 1, Rect{0, 0, 800, 600},   1,
       "--scale 2 would make a 1278 x 950 window, but the screen has room for 800 x 600; "
       "using --scale 1"},
      {3, 1, Rect{0, 0, 1280, 1024}, 2,
       "--scale 3 would make a 1917 x 1425 window, but the screen has room for 1280 x 1024; "
       "using --scale 2"},
      {2, 1, Rect{0, 0, 1277, 950},  1,  // a column short
       "--scale 2 would make a 1278 x 950 window, but the screen has room for 1277 x 950; "
       "using --scale 1"},
      {2, 1, Rect{0, 30, 1280, 920}, 1,  // a panel takes the rows it needs
       "--scale 2 would make a 1278 x 950 window, but the screen has room for 1280 x 920; "
       "using --scale 1"},
      {8, 1, Rect{-1920, 0, 3840, 2160}, 4,  // a screen left of the main one
       "--scale 8 would make a 5112 x 3800 window, but the screen has room for 3840 x 2160; "
       "using --scale 4"},
      {2, 1, Rect{0, 0, 600, 400},   1,  // not even the game's own size fits
       "--scale 2 would make a 1278 x 950 window, but the screen has room for 600 x 400; "
       "using --scale 1"},
      // Factor 1 on a small screen: the window moves instead, nothing to say.
      {1, 1, Rect{0, 0, 600, 400},   1, ""},
      // The desktop's factor: lowered without a word.
      {0, 2, Rect{0, 0, 1280, 1024}, 2, ""},
      {0, 3, Rect{0, 0, 1280, 1024}, 2, ""},
      {0, 2, Rect{0, 0, 800, 600},   1, ""},
      {0, 1, Rect{0, 0, 600, 400},   1, ""},
      {0, 0, Rect{0, 0, 1280, 1024}, 1, ""},
      // The desktop won't say how large the screen is: as asked.
      {3, 1, unknown,                3, ""},
      {0, 2, unknown,                2, ""}};
  // clang-format on
  for (const auto& c : cases) {
    const scene::WindowScale chosen =
        scene::chooseWindowScale(c.asked, c.desktop, 639, 475, c.usable);
    const std::string where =
        c.usable ? std::to_string(c.usable->width) + " x " + std::to_string(c.usable->height)
                 : "unknown";
    EXPECT_EQ(chosen.scale, c.scale)
        << "asked " << c.asked << ", desktop " << c.desktop << ", " << where;
    EXPECT_EQ(chosen.notice, c.notice)
        << "asked " << c.asked << ", desktop " << c.desktop << ", " << where;
  }
}

TEST(PixelScaleTest, TheFrameIsScaledAndCentredInAWindowOfAnySize) {
  // clang-format off
  const struct { int width, height, scale; Rect area; bool plain; } cases[] = {
      {639,  475,  1, {0, 0, 639, 475},      true},   // the game's own window
      {1278, 950,  2, {0, 0, 1278, 950},     false},  // --scale 2
      {1280, 1024, 2, {1, 37, 1278, 950},    false},  // full screen
      {1920, 1080, 2, {321, 65, 1278, 950},  false},
      {3840, 2160, 4, {642, 130, 2556, 1900}, false},
      {800,  600,  1, {80, 62, 639, 475},    false},  // larger, but not twice
      {639,  600,  1, {0, 62, 639, 475},     false},
      {600,  400,  1, {0, 0, 639, 475},      true},  // smaller: cut, as ever
      {700,  400,  1, {30, 0, 639, 475},     false},
      {640,  475,  1, {0, 0, 639, 475},      false}};  // a column to paint black
  // clang-format on
  for (const auto& c : cases) {
    const scene::FramePlacement placement = placeFrame(639, 475, c.width, c.height);
    EXPECT_EQ(placement.scale, c.scale) << c.width << " x " << c.height;
    EXPECT_EQ(placement.area.left, c.area.left) << c.width << " x " << c.height;
    EXPECT_EQ(placement.area.top, c.area.top) << c.width << " x " << c.height;
    EXPECT_EQ(placement.area.width, c.area.width) << c.width << " x " << c.height;
    EXPECT_EQ(placement.area.height, c.area.height) << c.width << " x " << c.height;
    EXPECT_EQ(placement.plain(c.width, c.height), c.plain) << c.width << " x " << c.height;
  }
}

// A 3 x 2 frame of six colours, copied into a target filled with a marker
// colour, against the definition: a target pixel inside the scaled frame is
// its source pixel's, every other pixel (and the row's padding) is untouched.
TEST(PixelScaleTest, EveryPixelBecomesABlockAndNothingOutsideIsTouched) {
  Framebuffer frame(3, 2);
  const std::uint32_t colours[2][3] = {{0x110000, 0x002200, 0x000033},
                                       {0x440044, 0x555500, 0x006666}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      frame.fillRect({x, y, 1, 1}, colours[y][x]);
    }
  }
  constexpr std::uint32_t kMarker = 0xDEADBEEF;
  // clang-format off
  const struct { int scale, left, top, width, height; } cases[] = {
      {1, 0, 0, 3, 2},     // a plain copy
      {2, 0, 0, 6, 4},     // exactly the window
      {2, 1, 2, 9, 7},     // centred in a larger one
      {3, 0, 0, 9, 6},
      {3, -2, -1, 8, 4},   // cut on every side, mid-block
      {4, 5, 1, 8, 20},
      {4, -1, 0, 2, 3},    // one block, cut on both sides
      {2, 10, 0, 8, 8},    // wholly outside
      {2, 0, -4, 8, 8}};
  // clang-format on
  for (const auto& c : cases) {
    const int pitchPixels = c.width + 3;  // rows with padding after them
    std::vector<std::uint32_t> target(static_cast<std::size_t>(pitchPixels) * c.height, kMarker);
    scene::scaleFrame(frame, c.scale, target.data(), pitchPixels * 4, c.width, c.height, c.left,
                      c.top);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < pitchPixels; ++x) {
        const int fx = x - c.left;
        const int fy = y - c.top;
        const bool inside =
            x < c.width && fx >= 0 && fy >= 0 && fx < 3 * c.scale && fy < 2 * c.scale;
        const std::uint32_t expected = inside ? colours[fy / c.scale][fx / c.scale] : kMarker;
        ASSERT_EQ(target[static_cast<std::size_t>(y) * pitchPixels + x], expected)
            << "scale " << c.scale << " at (" << c.left << ", " << c.top << ") in " << c.width
            << " x " << c.height << ": pixel (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
