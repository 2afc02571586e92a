// The game window and its boxes told of a new DPI, as Windows tells them
// (WM_DPICHANGED with its suggested rectangle), through the game's own loop:
// the window takes the factor and keeps the rectangle's middle, a box keeps
// its size, and boxes opened later centre on the window where it is now.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "Fakes.h"
#include "Harness.h"
#include "game/Unit1.h"
#include "platform/win32/ErrorBoxWindows.h"
#include "platform/win32/GameWindow.h"
#include "platform/win32/GdiText.h"
#include "platform/win32/MessageLoop.h"
#include "platform/win32/QpcClock.h"
#include "scene/GameSession.h"

namespace {

using platform::win32::ErrorBoxWindows;
using platform::win32::GameWindow;
using platform::win32::MessageLoop;

POINT middle(const RECT& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

SIZE clientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

// Sends WM_DPICHANGED as Windows does, with `suggested` for the frame.
void tellDpi(HWND window, WORD dpi, RECT suggested) {
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// Within a pixel: an odd difference of sizes leaves half a pixel over.
void expectNear(POINT got, POINT want) {
  EXPECT_LE(std::abs(got.x - want.x), 1) << got.x << " against " << want.x;
  EXPECT_LE(std::abs(got.y - want.y), 1) << got.y << " against " << want.y;
}

// The game's window, boxes and loop, as roofjump.exe builds them.
class DpiChangeWindows : public testing::Test {
 protected:
  testing_support::TempFolder folder;
  scene::VirtualClock clock;
  testing_support::RecordingSound sound;
  TForm1 form{{clock, sound, folder.path()}};
  platform::win32::GdiText text;
  GameWindow window{form.window(), "roofjump", MessageLoop::windowProcedure};
  ErrorBoxWindows boxes{text, window.screenArea(), window.program()};
  scene::GameSession session{form, boxes, text, scene::FramePacer::refreshOf(60), "roofjump"};
  platform::win32::QpcClock qpc;
  MessageLoop loop{session, qpc, window, boxes};
};

TEST_F(DpiChangeWindows, TheWindowTakesTheNewFactorOnTheSuggestedRectangle) {
  ASSERT_EQ(window.scale(), 1) << "the tests' display is at 96 dpi";
  // Twice the size where the monitor has room for it, else lowered to what
  // fits, as at start (Wine's desktop with no display of its own is
  // 1024 x 768).
  const scene::Rect work = platform::win32::workArea(window.handle());
  const int twice = work.width >= 1278 && work.height >= 950 ? 2 : 1;
  SCOPED_TRACE("a work area of " + std::to_string(work.width) + " x " +
               std::to_string(work.height));
  // To 200 %, on the middle of what Windows suggests (Windows' own guess
  // scales the frame too, so it need not be the size).
  const RECT at192{20, 10, 20 + 1290, 10 + 1002};
  tellDpi(window.handle(), 192, at192);
  EXPECT_EQ(window.scale(), twice);
  const SIZE size = clientSize(window.handle());
  EXPECT_EQ(size.cx, 639 * twice);
  EXPECT_EQ(size.cy, 475 * twice);
  expectNear(middle(windowRect(window.handle())), middle(at192));
  const scene::Rect area = window.screenArea();
  EXPECT_EQ(area.width, 639 * twice);

  // Boxes opened from now on centre on the window where it is now (the
  // box's frame where its client area would be centred).
  const scene::ErrorBoxId box = boxes.open("roofjump", "Stream read error.");
  ASSERT_NE(box, 0u);
  const SIZE boxSize = clientSize(boxes.windowOf(box));
  const RECT boxAt = windowRect(boxes.windowOf(box));
  EXPECT_EQ(boxAt.left, area.left + (area.width - boxSize.cx) / 2);
  EXPECT_EQ(boxAt.top, area.top + (area.height - boxSize.cy) / 2);

  // Back to 100 %, and to 150 %, which is twice the size too.
  const RECT at96{300, 200, 300 + 645, 200 + 501};
  tellDpi(window.handle(), 96, at96);
  EXPECT_EQ(window.scale(), 1);
  EXPECT_EQ(clientSize(window.handle()).cx, 639);
  expectNear(middle(windowRect(window.handle())), middle(at96));
  const RECT at144{100, 50, 100 + 967, 50 + 751};
  tellDpi(window.handle(), 144, at144);
  EXPECT_EQ(window.scale(), twice);
  EXPECT_EQ(clientSize(window.handle()).cy, 475 * twice);
  expectNear(middle(windowRect(window.handle())), middle(at144));
}

TEST_F(DpiChangeWindows, ABoxKeepsItsSizeOnTheSuggestedRectangle) {
  const scene::ErrorBoxId box = boxes.open("roofjump", "Stream read error.");
  ASSERT_NE(box, 0u);
  HWND boxWindow = boxes.windowOf(box);
  const SIZE size = clientSize(boxWindow);
  const RECT before = windowRect(boxWindow);
  // Windows scales the box's rectangle with the DPI; the box is drawn at one
  // size, so it keeps it, in the middle of that rectangle.
  const RECT suggested{400, 300, 400 + 2 * (before.right - before.left),
                       300 + 2 * (before.bottom - before.top)};
  tellDpi(boxWindow, 192, suggested);
  EXPECT_EQ(clientSize(boxWindow).cx, size.cx);
  EXPECT_EQ(clientSize(boxWindow).cy, size.cy);
  expectNear(middle(windowRect(boxWindow)), middle(suggested));
  EXPECT_TRUE(boxes.isOpen(box));
}

}  // namespace
