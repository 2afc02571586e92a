// The desktop's error boxes on SDL's dummy video driver (no display needed):
// a repeat grows the box by its count line once, changes what that line
// shows, and brings the box to the front, where keys from the game window go,
// only while the player is at the game window.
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

TEST_F(ErrorBoxWindowsTest, ARepeatedBoxComesToTheFrontAndTakesTheGameWindowsKeys) {
  const scene::ErrorBoxId older = boxes().open("roofjump", kMessage);
  const scene::ErrorBoxId newer = boxes().open("roofjump", "Stream read error.");
  ASSERT_NE(older, newer);
  focused = game();
  boxes().repeat(older, 2);
  boxes().handleForNewest(key(SDLK_RETURN));
  EXPECT_FALSE(boxes().isOpen(older));
  EXPECT_TRUE(boxes().isOpen(newer));

  // A repeat of a closed box, or of no box, changes nothing.
  boxes().repeat(older, 3);
  boxes().repeat(0, 3);
  EXPECT_FALSE(boxes().isOpen(0));
  EXPECT_EQ(boxes().count(), 1u);
  boxes().handleForNewest(key(SDLK_ESCAPE));
  EXPECT_FALSE(boxes().anyOpen());
}

// A storm's box counts every tick; a player busy closing another box, or in
// another program, must not have the keys snatched by it each time.
TEST_F(ErrorBoxWindowsTest, ARepeatLeavesTheKeysWhereTheyAreWhenThePlayerIsElsewhere) {
  const scene::ErrorBoxId older = boxes().open("roofjump", kMessage);
  for (const bool inNewerBox : {true, false}) {
    SCOPED_TRACE(inNewerBox ? "keys in the newer box" : "keys in another program");
    const scene::ErrorBoxId newer = boxes().open("roofjump", "Stream read error.");
    focused = inNewerBox ? newestWindow() : nullptr;
    boxes().repeat(older, 2);
    boxes().repeat(older, 3);
    // The box on top is still the newer one: a key from the game window
    // closes it, not the counting one.
    boxes().handleForNewest(key(SDLK_RETURN));
    EXPECT_TRUE(boxes().isOpen(older));
    EXPECT_FALSE(boxes().isOpen(newer));
  }
}

}  // namespace
