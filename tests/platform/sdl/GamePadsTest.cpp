// A game pad on the desktop, played through SDL's own virtual pad: plugged in
// while the game runs, it closes a box with Start (and only with the buttons
// that close one), charges with the bottom button, jumps with another, pulled
// out mid-charge holds nothing down, and plugged in again plays on.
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
    game.create();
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
  void pullOut() {
    SDL_JoystickClose(stick);
    stick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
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
  scene::GameSession& session = game.session;
  GamePads pads;
  int device = -1;
  SDL_Joystick* stick = nullptr;
};

TEST_F(GamePadsTest, APadPluggedInClosesTheBoxChargesJumpsAndLetsGoWhenPulledOut) {
  ASSERT_EQ(pads.problem(), "");
  ASSERT_EQ(game.boxes.openBoxes().size(), 1u);
  plugIn();
  ASSERT_EQ(pads.connected(), 1u);
  // A shoulder button does nothing, and the other face buttons are letters,
  // which leave a box open; Start closes it like Enter.
  for (const auto button : {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_B,
                            SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y}) {
    tap(button);
    EXPECT_EQ(game.boxes.openBoxes().size(), 1u) << "button " << button;
  }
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

// Plugged in again, a pad comes back under the same device index with a new
// instance id, which its buttons carry from then on.
TEST_F(GamePadsTest, APadPulledOutAndPluggedInAgainStillCharges) {
  plugIn();
  tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(game.boxes.openBoxes().empty());
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(game.form.Gauge1.value(), 1);
  pullOut();
  ASSERT_EQ(pads.connected(), 0u);
  plugIn();
  ASSERT_EQ(pads.connected(), 1u);
  tap(SDL_CONTROLLER_BUTTON_A);
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(game.form.Gauge1.value(), 3);
}

// SDL lets go of a pad's buttons itself before it says the pad is gone; a
// press it never reported as released (an event lost, a driver that skips
// it) is let go with the pad: one release, one jump.
TEST_F(GamePadsTest, AButtonStillHeldWhenThePadGoesIsLetGoOnce) {
  plugIn();
  tap(SDL_CONTROLLER_BUTTON_START);
  tap(SDL_CONTROLLER_BUTTON_A);
  SDL_Event press{};
  press.type = SDL_CONTROLLERBUTTONDOWN;
  press.cbutton.which = SDL_JoystickInstanceID(stick);
  press.cbutton.button = SDL_CONTROLLER_BUTTON_X;
  press.cbutton.state = SDL_PRESSED;
  ASSERT_TRUE(pads.handle(press, session, [this] { closeTop(); }));
  ASSERT_EQ(jumps(), 0);
  pullOut();
  EXPECT_EQ(pads.connected(), 0u);
  EXPECT_EQ(jumps(), 1);
}

// On a Nintendo pad the bottom button is labelled B: SDL is told to take
// buttons by where they sit, so that it is still the space bar.
TEST(GamePadLayoutTest, ButtonsGoByWhereTheySitNotByTheirLabels) {
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "1");
  const GamePads pads;
  EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, SDL_TRUE));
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
