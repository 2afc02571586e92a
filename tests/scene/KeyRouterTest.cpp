// Keys and error boxes, as a player meets them on the virtual clock: a key
// struck into a box is the box's until it is let go, and no key reaches the
// game while a box is open.
#include "scene/KeyRouter.h"

#include <gtest/gtest.h>

#include "Harness.h"
#include "TestForm.h"
#include "bitmap/Error.h"

namespace testing_support {
namespace {

using To = scene::KeyRouter::To;

constexpr int kEnter = 40;  // scan codes, as a platform names its keys
constexpr int kX = 27;
constexpr int kY = 28;

// A platform's keyboard in miniature: each key types its own character. The
// box closes on Enter, as the real ones do.
class KeyRouterTest : public ::testing::Test {
 protected:
  KeyRouterTest() {
    // A picture that breaks at 250 ms opens a box.
    h.form.addTimer(250, [this] {
      if (breakAt250) {
        breakAt250 = false;
        throw scene::Error("Bitmap image is not valid");
      }
    });
  }

  static char charOf(int key) { return key == kEnter ? '\r' : key == kX ? 'x' : 'y'; }

  void down(int key, bool inBox = false) {
    if (router.keyDown(key, inBox) == To::Box) {
      if (key == kEnter) {
        h.boxes.closeAll();
      }
    }
    if (router.text(inBox) == To::Game) {
      h.type(charOf(key));
    }
  }
  void up(int key, bool inBox = false) {
    if (router.keyUp(key, inBox) == To::Game) {
      h.release();
    }
  }

  Harness<TestForm> h;
  scene::KeyRouter router{h.boxes};
  bool breakAt250 = true;
};

TEST_F(KeyRouterTest, TheEnterThatClosesABoxNeverReachesTheGame) {
  h.advanceTo(250);
  ASSERT_TRUE(h.boxes.anyOpen());
  down(kEnter);
  EXPECT_FALSE(h.boxes.anyOpen());
  h.advanceTo(300);
  up(kEnter);  // the box has closed by now, but the key was struck into it
  EXPECT_EQ(h.form.typed, "");
  EXPECT_EQ(h.form.releases, 0);
  down(kX);
  up(kX);
  EXPECT_EQ(h.form.typed, "x");
  EXPECT_EQ(h.form.releases, 1);
}

TEST_F(KeyRouterTest, TheKeyThatClosedABoxIsTheGamesAgainOnceReleased) {
  h.advanceTo(250);
  ASSERT_TRUE(h.boxes.anyOpen());
  down(kEnter);
  up(kEnter);
  ASSERT_FALSE(h.boxes.anyOpen());
  // The same key, struck again with no box open, is the game's down and up.
  down(kEnter);
  up(kEnter);
  EXPECT_EQ(h.form.typed, "\r");
  EXPECT_EQ(h.form.releases, 1);
}

TEST_F(KeyRouterTest, AKeyHeldWhenABoxOpensIsLetGoBehindIt) {
  h.advanceTo(100);
  down(kX);
  h.advanceTo(260);
  ASSERT_TRUE(h.boxes.anyOpen());
  up(kX);  // the game takes no keys while a box is open
  EXPECT_EQ(h.form.typed, "x");
  EXPECT_EQ(h.form.releases, 0);
}

TEST_F(KeyRouterTest, KeysStruckWhileABoxIsOpenStayTheBoxsUntilReleased) {
  h.advanceTo(250);
  down(kX);  // into the box: it stays open, X is the box's
  down(kEnter);
  up(kEnter);
  ASSERT_FALSE(h.boxes.anyOpen());
  down(kY);  // the box is gone: Y is the game's
  up(kX);
  up(kY);
  EXPECT_EQ(h.form.typed, "y");
  EXPECT_EQ(h.form.releases, 1);
}

TEST_F(KeyRouterTest, EverythingAimedAtABoxWindowIsTheBoxs) {
  EXPECT_EQ(router.keyDown(kX, true), To::Box);
  EXPECT_EQ(router.text(true), To::Box);
  EXPECT_EQ(router.keyUp(kX, true), To::Box);
  // A key struck in the game window is the game's, but not its release into a box.
  EXPECT_EQ(router.keyDown(kY, false), To::Game);
  EXPECT_EQ(router.text(false), To::Game);
  EXPECT_EQ(router.keyUp(kY, true), To::Box);
}

}  // namespace
}  // namespace testing_support
