// Frames into windows of every size, on SDL's dummy video driver (no display
// needed): the game's own window gets the frame as it is; a larger one (a
// scale factor, full screen) gets it scaled by whole blocks and centred, the
// rest black, whatever was there before.
#include "platform/sdl/FramePresenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/sdl/SdlHandles.h"
#include "scene/Framebuffer.h"

namespace {

class FramePresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // The window's pixel at (x, y) as 0xRRGGBB.
  static std::uint32_t at(SDL_Window* window, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    Uint32 pixel = 0;
    std::memcpy(&pixel,
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch +
                    x * surface->format->BytesPerPixel,
                surface->format->BytesPerPixel);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return scene::rgb(r, g, b);
  }
};

// A 639 x 475 frame: grey, with one red pixel in its top-left corner and one
// blue in its bottom-right.
scene::Framebuffer testFrame() {
  scene::Framebuffer frame(639, 475, scene::rgb(200, 200, 200));
  frame.fillRect({0, 0, 1, 1}, scene::rgb(255, 0, 0));
  frame.fillRect({638, 474, 1, 1}, scene::rgb(0, 0, 255));
  return frame;
}

TEST_F(FramePresenterTest, TheFrameIsScaledByWholeBlocksAndCentredOnBlack) {
  constexpr std::uint32_t kRed = 0xFF0000;
  constexpr std::uint32_t kBlue = 0x0000FF;
  constexpr std::uint32_t kGrey = 0xC8C8C8;
  constexpr std::uint32_t kBlack = 0;
  // clang-format off
  const struct { int width, height, scale, left, top; } cases[] = {
      {639,  475,  1, 0,   0},
      {1278, 950,  2, 0,   0},
      {1280, 1024, 2, 1,   37},
      {1920, 1080, 2, 321, 65},
      {800,  600,  1, 80,  62}};
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    platform::sdl::WindowHandle window(
        SDL_CreateWindow("frame", 0, 0, c.width, c.height, SDL_WINDOW_HIDDEN));
    ASSERT_TRUE(window) << SDL_GetError();
    // What was there before (another size's frame) must not show.
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));

    platform::sdl::presentFrame(window.get(), testFrame());
    const int right = c.left + 639 * c.scale;  // one past the frame
    const int bottom = c.top + 475 * c.scale;
    const int last = c.scale - 1;
    // The corner pixels are whole blocks, and their neighbours grey.
    EXPECT_EQ(at(window.get(), c.left, c.top), kRed);
    EXPECT_EQ(at(window.get(), c.left + last, c.top + last), kRed);
    EXPECT_EQ(at(window.get(), c.left + c.scale, c.top), kGrey);
    EXPECT_EQ(at(window.get(), right - 1, bottom - 1), kBlue);
    EXPECT_EQ(at(window.get(), right - c.scale, bottom - c.scale), kBlue);
    EXPECT_EQ(at(window.get(), right - c.scale - 1, bottom - 1), kGrey);
    // Black all round it, to the window's edges.
    for (auto [x, y] : {std::pair{0, 0},
                        {c.width - 1, 0},
                        {0, c.height - 1},
                        {c.width - 1, c.height - 1},
                        {c.left - 1, c.top + 10},
                        {right, c.top + 10},
                        {c.left + 10, c.top - 1},
                        {c.left + 10, bottom}}) {
      if (x >= 0 && y >= 0 && x < c.width && y < c.height &&
          (x < c.left || y < c.top || x >= right || y >= bottom)) {
        EXPECT_EQ(at(window.get(), x, y), kBlack) << "at (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
