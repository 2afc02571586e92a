// Numbers the page's script and the game's way in (WebMain.cpp) agree on,
// besides the modifier bits (DomKeys.h) and the frame results
// (WebGame::Frame). The script names each of them once too
// (page/shared-numbers.js); web_tests checks that the two agree.
#pragma once

namespace platform::web {

// roofjump_next_tick_ms() when no tick will fall due.
inline constexpr double kNoTickMs = -1.0;

// The page's measureText answers a line's size as one number:
// width << kTextWidthShift | height.
inline constexpr int kTextWidthShift = 16;

}  // namespace platform::web
