// The null platform: sound that stays silent, error boxes kept for whoever
// runs the game, and closed so that keys reach it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "bitmap/Error.h"
#include "platform/null/CollectedErrorBoxes.h"
#include "platform/null/SilentSound.h"
#include "scene/EventLoop.h"
#include "scene/Form.h"

namespace {

using platform::null::CollectedErrorBoxes;
using platform::null::SilentSound;

// A window that types what it gets, fails on '!', and plays the sound file
// named by the last thing typed when a key is let go.
class KeyForm final : public scene::Form {
 public:
  explicit KeyForm(scene::Services services)
      : Form(std::move(services), {"Keys", 0, 0, 639, 475, 0}) {}

  void keyPress(char key) override {
    if (key == '!') {
      throw scene::Error("Stream read error");
    }
    typed += key;
  }
  void keyUp() override { playSound(soundName); }

  std::string typed;
  std::string soundName;
};

// The game on the null platform, in a folder that holds nothing.
struct NullGame {
  scene::VirtualClock clock;
  SilentSound sound;
  CollectedErrorBoxes boxes;
  KeyForm form{scene::Services{
      clock, sound, std::filesystem::temp_directory_path() / "roofjump-null-no-such-folder"}};
  scene::EventLoop loop{form, boxes, "roofjump"};
};

std::string printed(const CollectedErrorBoxes& boxes) {
  std::ostringstream out;
  boxes.print(out);
  return out.str();
}

TEST(CollectedErrorBoxes, KeepEveryBoxInOrderAndPrintOneLineEach) {
  CollectedErrorBoxes boxes;
  EXPECT_FALSE(boxes.anyOpen());
  EXPECT_EQ(printed(boxes), "");

  boxes.open("roofjump", "Stream read error.");
  boxes.open("roofjump", "Cannot open file \"ROOF.bmp\". No such file or directory.");
  boxes.open("screenshots", "Stream read error.");  // a repeat is a box of its own

  ASSERT_EQ(boxes.boxes().size(), 3u);
  EXPECT_EQ(boxes.boxes()[1].title, "roofjump");
  EXPECT_EQ(boxes.boxes()[1].text, "Cannot open file \"ROOF.bmp\". No such file or directory.");
  EXPECT_EQ(printed(boxes),
            "roofjump: Stream read error.\n"
            "roofjump: Cannot open file \"ROOF.bmp\". No such file or directory.\n"
            "screenshots: Stream read error.\n");
  // Printing is a look, not a close.
  EXPECT_TRUE(boxes.anyOpen());
}

TEST(CollectedErrorBoxes, ClosingAllLeavesTheMessagesAndANewBoxOpensAgain) {
  CollectedErrorBoxes boxes;
  boxes.open("roofjump", "one.");
  boxes.open("roofjump", "two.");
  boxes.closeAll();
  EXPECT_FALSE(boxes.anyOpen());
  EXPECT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(printed(boxes), "roofjump: one.\nroofjump: two.\n");

  boxes.closeAll();  // nothing open: nothing happens
  EXPECT_FALSE(boxes.anyOpen());

  boxes.open("roofjump", "three.");
  EXPECT_TRUE(boxes.anyOpen());
  EXPECT_EQ(boxes.boxes().size(), 3u);
}

TEST(CollectedErrorBoxes, ARepeatIsCountedInItsOpenBoxAndPrintedAfterItsText) {
  CollectedErrorBoxes boxes;
  EXPECT_FALSE(boxes.isOpen(0));
  const scene::ErrorBoxId one = boxes.open("roofjump", "Stream read error.");
  const scene::ErrorBoxId two = boxes.open("roofjump", "Bitmap image is not valid.");
  EXPECT_NE(one, two);
  EXPECT_TRUE(boxes.isOpen(one));
  boxes.repeat(one, 2);
  boxes.repeat(one, 3);
  EXPECT_EQ(printed(boxes),
            "roofjump: Stream read error. This happened 3 times.\n"
            "roofjump: Bitmap image is not valid.\n");

  boxes.closeAll();
  EXPECT_FALSE(boxes.isOpen(one));
  EXPECT_FALSE(boxes.isOpen(two));
  boxes.repeat(one, 4);  // closed: the count it showed stays
  EXPECT_EQ(boxes.boxes()[0].count, 3u);
}

TEST(NullPlatform, AFailureThatRepeatsIsOneBoxUntilItIsClosed) {
  NullGame g;
  g.loop.keyPress('!');
  for (int i = 0; i < 3; ++i) {
    g.loop.handle([] { throw scene::Error("Stream read error"); });
  }
  g.boxes.repeat(0, 9);  // a repeat of no box changes nothing
  EXPECT_EQ(printed(g.boxes), "roofjump: Stream read error. This happened 4 times.\n");
  g.boxes.closeAll();
  g.loop.handle([] { throw scene::Error("Stream read error"); });
  EXPECT_EQ(printed(g.boxes),
            "roofjump: Stream read error. This happened 4 times.\n"
            "roofjump: Stream read error.\n");
}

TEST(NullPlatform, AnErrorOpensABoxThatKeepsKeysFromTheGameUntilItIsClosed) {
  NullGame g;
  g.loop.keyPress('a');
  g.loop.keyPress('!');
  ASSERT_TRUE(g.boxes.anyOpen());
  EXPECT_EQ(printed(g.boxes), "roofjump: Stream read error.\n");

  g.loop.keyPress('b');  // the box has it, not the game
  EXPECT_EQ(g.form.typed, "a");

  g.boxes.closeAll();
  g.loop.keyPress('c');
  EXPECT_EQ(g.form.typed, "ac");
}

class SilentSoundTest : public ::testing::TestWithParam<const char*> {};

// The game's player raises nothing for a sound it cannot play, so the silent
// one must not either: no box, whatever the name.
TEST_P(SilentSoundTest, PlayingRaisesNothingAndOpensNoBox) {
  NullGame g;
  g.form.soundName = GetParam();
  g.loop.keyUp();
  g.loop.keyUp();  // a second sound cuts off the first, silently too
  EXPECT_FALSE(g.boxes.anyOpen()) << printed(g.boxes);
  EXPECT_TRUE(g.boxes.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, SilentSoundTest,
                         ::testing::Values("JUMP.WAV", "no such sound.wav", "", "../..",
                                           "ROOF.bmp"));

}  // namespace
