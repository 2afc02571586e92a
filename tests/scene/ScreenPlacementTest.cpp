// The game window on screens of every size: exactly where it asks to be when
// it fits, moved just enough when part of it (its frame too) would be off the
// screen's usable area.
#include "scene/ScreenPlacement.h"

#include <gtest/gtest.h>

namespace {

using scene::FrameBorders;
using scene::Rect;
using scene::ScreenPoint;

// A title bar and thin edges, as openbox draws them.
constexpr FrameBorders kFrame{23, 1, 5, 1};
constexpr FrameBorders kNoFrame{};

struct PlacementCase {
  const char* what;
  Rect wanted;  // the client area where the window stands or asks to stand
  FrameBorders borders;
  Rect usable;
  ScreenPoint expected;  // the client area's top-left
};

class ScreenPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ScreenPlacementTest, MovesOnlyWhatWouldBeOffTheScreen) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(scene::placeOnScreen(c.wanted, c.borders, c.usable), c.expected) << c.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ScreenPlacementTest, ::testing::Values(
    PlacementCase{"a large screen, no window manager",   {221, 183, 639, 475},  kNoFrame, {0, 0, 1280, 1024}, {221, 183}},
    PlacementCase{"a large screen, framed",              {222, 206, 639, 475},  kFrame,   {0, 0, 1280, 1024}, {222, 206}},
    PlacementCase{"exactly at the right and bottom",     {161, 125, 639, 475},  kNoFrame, {0, 0, 800, 600},   {161, 125}},
    PlacementCase{"800 x 600, no window manager",        {221, 183, 639, 475},  kNoFrame, {0, 0, 800, 600},   {161, 125}},
    PlacementCase{"800 x 600, framed: the frame fits",   {222, 206, 639, 475},  kFrame,   {0, 0, 800, 600},   {160, 120}},
    PlacementCase{"only too far right",                  {221, 183, 639, 475},  kNoFrame, {0, 0, 800, 1024},  {161, 183}},
    PlacementCase{"only too low",                        {221, 183, 639, 475},  kNoFrame, {0, 0, 1024, 600},  {221, 125}},
    PlacementCase{"a panel at the bottom",               {222, 206, 639, 475},  kFrame,   {0, 0, 1024, 650},  {222, 170}},
    PlacementCase{"a panel on the left",                 {221, 183, 639, 475},  kNoFrame, {300, 0, 980, 1024}, {300, 183}},
    PlacementCase{"a panel at the top",                  {222, 30, 639, 475},   kFrame,   {0, 40, 1280, 984}, {222, 63}},
    // A usable area that does not start at 0 ends at its top plus its height.
    PlacementCase{"a panel at the top, the window low",  {222, 700, 639, 475},  kFrame,   {0, 40, 1280, 984}, {222, 544}},
    PlacementCase{"a screen above the main one",         {221, -300, 639, 475}, kNoFrame, {0, -768, 1024, 768}, {221, -475}},
    PlacementCase{"a second screen to the left",         {221, 183, 639, 475},  kNoFrame, {-1024, 0, 1024, 768}, {-639, 183}},
    PlacementCase{"wider and taller than the screen",    {442, 366, 1278, 950}, kFrame,   {0, 0, 800, 600},   {1, 23}},
    PlacementCase{"taller only: its top stays on screen", {222, 206, 639, 475}, kFrame,   {0, 0, 1024, 400},  {222, 23}}));
// clang-format on

}  // namespace
