// Error boxes as windows of our own: they open with the title, grow with
// their count, and Windows' key messages, close button and clicks on OK reach
// the box they are aimed at. What the boxes decide (which key closes one,
// which box a key goes to) is tested with the core's stack
// (tests/scene/ErrorBoxStackTest.cpp).
#include "platform/win32/ErrorBoxWindows.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/GdiText.h"

namespace {

using platform::win32::ErrorBoxWindows;

std::wstring titleOf(HWND window) {
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  return title;
}

SIZE clientSize(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

class WindowsBoxes : public testing::Test {
 protected:
  platform::win32::GdiText text_;
  ErrorBoxWindows boxes_{text_, {221, 183, 639, 475}, nullptr};
};

TEST_F(WindowsBoxes, OpenWithTheTitleAndCloseOnTheBoxKeys) {
  const scene::ErrorBoxId box = boxes_.open("roofjump", "Stream read error.");
  ASSERT_NE(box, 0U);
  HWND window = boxes_.windowOf(box);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(boxes_.owns(window));
  EXPECT_EQ(titleOf(window), L"roofjump");
  EXPECT_TRUE(IsWindowVisible(window));
  // A letter does not close it; Enter does.
  boxes_.keyDown(window, 'A', U'A');
  EXPECT_TRUE(boxes_.isOpen(box));
  boxes_.keyDown(window, 0x0D, U'\r');
  EXPECT_FALSE(boxes_.anyOpen());
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowsBoxes, AKeyInTheGameWindowGoesToTheBoxOnTop) {
  const scene::ErrorBoxId first = boxes_.open("roofjump", "one");
  const scene::ErrorBoxId second = boxes_.open("roofjump", "two");
  boxes_.keyDown(nullptr, 0x20, U' ');
  EXPECT_TRUE(boxes_.isOpen(first));
  EXPECT_FALSE(boxes_.isOpen(second));
}

TEST_F(WindowsBoxes, ARepeatAddsItsLineOnceAndTheBoxNeverShrinks) {
  const scene::ErrorBoxId box = boxes_.open("roofjump", "Stream read error.");
  HWND window = boxes_.windowOf(box);
  const SIZE before = clientSize(window);
  boxes_.repeat(box, 2);
  const SIZE twice = clientSize(window);
  EXPECT_GT(twice.cy, before.cy);
  boxes_.repeat(box, 37);
  EXPECT_EQ(clientSize(window).cy, twice.cy);
  EXPECT_GE(clientSize(window).cx, twice.cx);
}

TEST_F(WindowsBoxes, TheCloseButtonAndAClickOnOkClose) {
  const scene::ErrorBoxId closed = boxes_.open("roofjump", "one");
  SendMessageW(boxes_.windowOf(closed), WM_CLOSE, 0, 0);
  EXPECT_FALSE(boxes_.isOpen(closed));

  const scene::ErrorBoxId clicked = boxes_.open("roofjump", "two");
  HWND window = boxes_.windowOf(clicked);
  const SIZE size = clientSize(window);
  // OK sits at the bottom right: 20 px in from the edge, 80 x 26.
  const LPARAM onOk = MAKELPARAM(size.cx - 20 - 40, size.cy - 22);
  const LPARAM offOk = MAKELPARAM(10, 10);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, onOk);
  SendMessageW(window, WM_LBUTTONUP, 0, offOk);  // let go elsewhere: stays
  EXPECT_TRUE(boxes_.isOpen(clicked));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, onOk);
  SendMessageW(window, WM_LBUTTONUP, 0, onOk);
  EXPECT_FALSE(boxes_.isOpen(clicked));
}

}  // namespace
