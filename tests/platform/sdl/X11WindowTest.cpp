// The X11 window behind an SDL window: there on X11, nothing elsewhere, and
// the requests that need one do nothing without it.
#include <gtest/gtest.h>

#include <optional>

#include "platform/sdl/DesktopScale.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/WindowHints.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its names.
#include "platform/sdl/X11Window.h"

namespace {

// A hidden window on the video driver named, or nothing where that driver
// does not start here (no X display).
class X11WindowTest : public ::testing::Test {
 protected:
  bool start(const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (started_) {
      window_.reset(SDL_CreateWindow("roofjump", 0, 0, 64, 48, SDL_WINDOW_HIDDEN));
    }
    return started_ && window_;
  }
  void TearDown() override {
    window_.reset();
    if (started_) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }

  platform::sdl::WindowHandle window_;

 private:
  bool started_ = false;
};

TEST_F(X11WindowTest, AWindowElsewhereHasNoneAndItsRequestsDoNothing) {
  ASSERT_TRUE(start("dummy")) << SDL_GetError();
#if defined(SDL_VIDEO_DRIVER_X11)
  EXPECT_FALSE(platform::sdl::x11WindowOf(window_.get()));
#endif
  platform::sdl::askForCloseButtonOnly(window_.get());
  EXPECT_FALSE(platform::sdl::isFullScreen(window_.get()));
  EXPECT_EQ(platform::sdl::xftDpi(window_.get()), "");
}

#if defined(SDL_VIDEO_DRIVER_X11)
TEST_F(X11WindowTest, OnX11ItIsTheWindowSdlMade) {
  if (!start("x11")) {
    GTEST_SKIP() << "no X display here: " << SDL_GetError();
  }
  const std::optional<platform::sdl::X11Window> x11 = platform::sdl::x11WindowOf(window_.get());
  ASSERT_TRUE(x11);
  ASSERT_NE(x11->display, nullptr);
  XWindowAttributes attributes{};
  ASSERT_NE(XGetWindowAttributes(x11->display, x11->window, &attributes), 0);
  EXPECT_EQ(attributes.width, 64);
  EXPECT_EQ(attributes.height, 48);
  EXPECT_FALSE(platform::sdl::isFullScreen(window_.get()));
}
#endif

}  // namespace
