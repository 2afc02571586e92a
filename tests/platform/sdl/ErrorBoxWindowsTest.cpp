// The desktop's error boxes on SDL's dummy video driver (no display needed):
// a repeat grows the box's window by its count line once and repaints it;
// SDL's keyboard focus says whether the player is at the game window, where
// a repeat brings the box to the front; SDL's keys, clicks and close requests
// reach the box they are aimed at. What the boxes decide is tested with the
// core's stack (tests/scene/ErrorBoxStackTest.cpp).
#include "platform/sdl/ErrorBoxWindows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

using platform::sdl::ErrorBoxWindows;

constexpr const char* kMessage =
    "Cannot open file \"/tmp/roofjump/WALL2.bmp\". No such file or directory.";

class ErrorBoxWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    game_ = SDL_CreateWindow("game", 221, 183, 639, 475, SDL_WINDOW_HIDDEN);
    ASSERT_NE(game_, nullptr) << SDL_GetError();
    boxes_.emplace(text_, scene::Rect{221, 183, 639, 475}, game_, scene::Picture{},
                   [this] { return focused; });
  }
  void TearDown() override {
    boxes_.reset();
    SDL_DestroyWindow(game_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Window* game() const { return game_; }
  // The window with the keyboard, as the desktop would say.
  SDL_Window* focused = nullptr;

  ErrorBoxWindows& boxes() { return *boxes_; }

  // The window of the box opened last: SDL numbers windows as it makes them.
  SDL_Window* newestWindow() {
    SDL_Window* newest = nullptr;
    for (Uint32 id = 1; id < 64; ++id) {
      if (boxes().owns(id)) {
        newest = SDL_GetWindowFromID(id);
      }
    }
    return newest;
  }

  static std::vector<std::uint8_t> pixels(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
    return {bytes, bytes + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h};
  }

  static SDL_Event key(SDL_Keycode sym) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    return event;
  }

 private:
  platform::sdl::TtfText text_;
  SDL_Window* game_ = nullptr;
  std::optional<ErrorBoxWindows> boxes_;
};

TEST_F(ErrorBoxWindowsTest, ARepeatAddsTheCountLineOnceAndChangesItAfterwards) {
  const scene::ErrorBoxId box = boxes().open("roofjump", kMessage);
  ASSERT_NE(box, 0u);
  EXPECT_TRUE(boxes().isOpen(box));
  SDL_Window* window = newestWindow();
  ASSERT_NE(window, nullptr);
  int width = 0;
  int firstHeight = 0;
  SDL_GetWindowSize(window, &width, &firstHeight);

  boxes().repeat(box, 2);
  int height = 0;
  int grownWidth = 0;
  SDL_GetWindowSize(window, &grownWidth, &height);
  EXPECT_EQ(grownWidth, width);
  EXPECT_GT(height, firstHeight) << "no room for the count";
  const std::vector<std::uint8_t> twice = pixels(window);

  boxes().repeat(box, 3);
  int laterHeight = 0;
  SDL_GetWindowSize(window, &grownWidth, &laterHeight);
  EXPECT_EQ(laterHeight, height);
  EXPECT_NE(pixels(window), twice) << "the count line did not change";
  EXPECT_EQ(boxes().count(), 1u);
}

// A storm's box counts every tick; a player busy closing another box, or in
// another program, must not have the keys snatched by it each time.
TEST_F(ErrorBoxWindowsTest, ARepeatComesToTheFrontOnlyWhileTheGameWindowHasTheKeyboard) {
  enum class Focus { Game, NewerBox, Nobody };
  const scene::ErrorBoxId older = boxes().open("roofjump", kMessage);
  for (const Focus at : {Focus::NewerBox, Focus::Nobody, Focus::Game}) {
    SCOPED_TRACE(static_cast<int>(at));
    const scene::ErrorBoxId newer = boxes().open("roofjump", "Stream read error.");
    focused = at == Focus::Game ? game() : at == Focus::NewerBox ? newestWindow() : nullptr;
    boxes().repeat(older, 2);
    // A key from the game window closes the box on top.
    boxes().handleForNewest(key(SDLK_RETURN));
    EXPECT_EQ(boxes().isOpen(older), at != Focus::Game);
    EXPECT_EQ(boxes().isOpen(newer), at == Focus::Game);
  }
}

TEST_F(ErrorBoxWindowsTest, KeysClicksAndTheCloseButtonReachTheBoxTheyAreAimedAt) {
  const scene::ErrorBoxId first = boxes().open("roofjump", kMessage);
  SDL_Window* firstWindow = newestWindow();
  const scene::ErrorBoxId second = boxes().open("roofjump", "Stream read error.");
  SDL_Window* secondWindow = newestWindow();

  SDL_Event letter = key(SDLK_a);
  letter.key.windowID = SDL_GetWindowID(firstWindow);
  boxes().handle(letter);
  EXPECT_TRUE(boxes().isOpen(first));
  SDL_Event escape = key(SDLK_ESCAPE);
  escape.key.windowID = SDL_GetWindowID(firstWindow);
  boxes().handle(escape);
  EXPECT_FALSE(boxes().isOpen(first));
  EXPECT_TRUE(boxes().isOpen(second));

  // OK: pressed and let go on it.
  const scene::Rect ok = boxes().find(second)->ok;
  SDL_Event click{};
  click.button.windowID = SDL_GetWindowID(secondWindow);
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = ok.left + ok.width / 2;
  click.button.y = ok.top + ok.height / 2;
  click.type = SDL_MOUSEBUTTONDOWN;
  boxes().handle(click);
  click.type = SDL_MOUSEBUTTONUP;
  boxes().handle(click);
  EXPECT_FALSE(boxes().isOpen(second));

  const scene::ErrorBoxId third = boxes().open("roofjump", kMessage);
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(newestWindow());
  ASSERT_TRUE(boxes().owns(close.window.windowID));
  boxes().handle(close);
  EXPECT_FALSE(boxes().isOpen(third));
  EXPECT_FALSE(boxes().owns(close.window.windowID));
  EXPECT_FALSE(boxes().anyOpen());
}

}  // namespace
