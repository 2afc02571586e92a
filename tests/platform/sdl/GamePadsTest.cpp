// A game pad on the desktop, played through SDL's own virtual pad: plugged in
// while the game runs, it closes a box with Start, charges with the bottom
// button, jumps with another, and pulled out mid-charge holds nothing down.
#include "platform/sdl/GamePads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BmpBuilder.h"
#include "Harness.h"
#include "game/Unit1.h"

namespace {

using platform::sdl::GamePads;

class GamePadsTest : public ::testing::Test {
 protected:
  GamePadsTest() {
    // Every picture but the roof: start-up opens a box.
    for (const char* name : {"WALL1.bmp", "WALL2.bmp", "STREET.bmp", "LEG1.bmp", "LEG2.bmp",
                             "BORIM.bmp", "SPACE.bmp", "JUMP.bmp"}) {
      game.folder.write(name, bmptest::solidBitmap(scene::rgb(10, 20, 30), 8, 8));
    }
    session.start([this] { game.form.FormCreate(); });
    session.windowShown();
  }
  ~GamePadsTest() override {
    if (stick != nullptr) {
      SDL_JoystickClose(stick);
    }
  }

  // SDL's virtual pad plugged in, laid out as a game controller.
  void plugIn() {
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    pump();
  }
  void set(SDL_GameControllerButton button, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(stick, button, down ? 1 : 0), 0) << SDL_GetError();
    pump();
  }
  void tap(SDL_GameControllerButton button) {
    set(button, true);
    set(button, false);
  }
  // Every event SDL has for us, handed over as the loop does.
  void pump() {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      pads.handle(event, session, [this] { closeTop(); });
    }
  }
  void closeTop() {
    const auto open = game.boxes.openBoxes();
    if (!open.empty()) {
      game.boxes.close(open.back().id);
    }
  }
  long jumps() const { return std::ranges::count(game.sound.played, std::string("JUMP.WAV")); }

  testing_support::Harness<TForm1> game;
  scene::GameSession session{game.form, game.boxes, game.text, scene::FramePacer::refreshOf(60),
                             "roofjump"};
  GamePads pads;
  int device = -1;
  SDL_Joystick* stick = nullptr;
};

TEST_F(GamePadsTest, APadPluggedInClosesTheBoxChargesJumpsAndLetsGoWhenPulledOut) {
  ASSERT_EQ(pads.problem(), "");
  ASSERT_EQ(game.boxes.openBoxes().size(), 1u);
  plugIn();
  ASSERT_EQ(pads.connected(), 1u);
  // A shoulder button does nothing; Start closes the box like Enter.
  tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(game.boxes.openBoxes().size(), 1u);
  tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(game.boxes.openBoxes().empty());
  EXPECT_EQ(game.form.Gauge1.value(), 0) << "the release of Start is the box's";

  // The bottom face button is the space bar.
  for (int i = 0; i < 3; ++i) {
    tap(SDL_CONTROLLER_BUTTON_A);
  }
  EXPECT_EQ(game.form.Gauge1.value(), 3);
  // Another face button jumps when it is let go.
  set(SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_EQ(jumps(), 0);
  set(SDL_CONTROLLER_BUTTON_X, false);
  EXPECT_EQ(jumps(), 1);

  // Held down and pulled out: the button is let go with the pad.
  tap(SDL_CONTROLLER_BUTTON_A);
  const int charged = game.form.Gauge1.value();
  set(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  pump();
  EXPECT_EQ(pads.connected(), 0u);
  EXPECT_EQ(game.form.Gauge1.value(), charged + 1);
}

TEST(GamePadButtonsTest, SdlsButtonsByWhereTheySit) {
  using B = scene::PadButton;
  EXPECT_EQ(platform::sdl::padButtonOf(SDL_CONTROLLER_BUTTON_A), B::South);
  EXPECT_EQ(platform::sdl::padButtonOf(SDL_CONTROLLER_BUTTON_B), B::East);
  EXPECT_EQ(platform::sdl::padButtonOf(SDL_CONTROLLER_BUTTON_X), B::West);
  EXPECT_EQ(platform::sdl::padButtonOf(SDL_CONTROLLER_BUTTON_Y), B::North);
  EXPECT_EQ(platform::sdl::padButtonOf(SDL_CONTROLLER_BUTTON_START), B::Start);
  EXPECT_EQ(platform::sdl::padButtonOf(SDL_CONTROLLER_BUTTON_MISC1), B::Count);
}

}  // namespace
