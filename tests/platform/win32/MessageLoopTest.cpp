// The game window and its loop: while the loop lives the window's messages
// are the loop's; once it is gone, Windows' own defaults answer them.
#include "platform/win32/MessageLoop.h"

#include <gtest/gtest.h>

#include "platform/null/SilentSound.h"
#include "platform/win32/ErrorBoxWindows.h"
#include "platform/win32/GameWindow.h"
#include "platform/win32/GdiText.h"
#include "platform/win32/QpcClock.h"
#include "scene/Form.h"
#include "scene/GameSession.h"

namespace {

namespace win32 = platform::win32;

class EmptyForm final : public scene::Form {
 public:
  EmptyForm(const scene::Clock& clock, scene::SoundPlayer& sound)
      : scene::Form({clock, sound, "."}, {"Loop", 100, 100, 64, 48, 0}) {}
  void keyPress(char) override {}
  void keyUp() override {}
};

class LoopAndWindow : public testing::Test {
 protected:
  win32::QpcClock clock_;
  platform::null::SilentSound sound_;
  win32::GdiText text_;
  EmptyForm form_{clock_, sound_};
  win32::GameWindow window_{form_.window(), "roofjump", win32::MessageLoop::windowProcedure};
  win32::ErrorBoxWindows boxes_{text_, window_.screenArea(), window_.program()};
  scene::GameSession session_{form_, boxes_, text_, scene::Time{16667}, "roofjump"};
};

TEST_F(LoopAndWindow, ClosingTheWindowEndsTheLoopThatRunsIt) {
  win32::MessageLoop loop(session_, clock_, window_, boxes_);
  PostMessageW(window_.handle(), WM_CLOSE, 0, 0);
  bool turned = false;  // a turn ran after all: the close did not reach the loop
  loop.run([&turned] {
    turned = true;
    return true;
  });
  EXPECT_FALSE(turned) << "not one turn once the window is closed";
  EXPECT_TRUE(IsWindow(window_.handle())) << "the window is the program's to destroy";
}

TEST_F(LoopAndWindow, OnceTheLoopIsGoneWindowsAnswersTheWindowAlone) {
  { win32::MessageLoop loop(session_, clock_, window_, boxes_); }
  // Windows' own answer to a close destroys the window; a loop that had
  // stayed in the window's user data would have kept it.
  SendMessageW(window_.handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window_.handle()));
}

}  // namespace
