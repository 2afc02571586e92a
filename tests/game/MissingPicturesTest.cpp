// A picture that cannot be read ends the step that needed it: the steps before
// it stand, the rest are skipped, an error box opens, and the game goes on.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"

namespace game_test {
namespace {

using MissingPictureTest = GameTest;

TEST_F(MissingPictureTest, NoRoofAtStartUpKeepsTheBuiltInStreetAndSkipsThePrompt) {
  h.folder.remove("ROOF.bmp");
  const scene::Picture builtIn = h.form.Image4.picture();
  start();
  EXPECT_EQ(h.boxes.texts, std::vector<std::string>{cannotOpen("ROOF.bmp")});
  EXPECT_EQ(h.boxes.openBoxes()[0].title, "roofjump");
  EXPECT_EQ(h.form.Image4.picture().pixels, builtIn.pixels);
  EXPECT_EQ(shows(h.form.Image3), "BORIM.bmp");  // loaded before the failure
  EXPECT_EQ(shows(h.form.Image5), "none");       // skipped after it
  // The game goes on behind the box: the walk ends on time, with no prompt.
  h.advanceTo(kEdgeMs);
  EXPECT_EQ(at(h.form.Image3), (Pos{180, 104}));
  EXPECT_TRUE(h.form.Image5.visible());
  EXPECT_TRUE(h.form.Image5.picture().empty());
}

TEST_F(MissingPictureTest, AnEmptyPictureFileShowsNothingWithoutAnError) {
  h.folder.write("BORIM.bmp", std::string_view{});
  start();
  EXPECT_TRUE(h.boxes.texts.empty());
  EXPECT_TRUE(h.form.Image3.picture().empty());
}

TEST_F(MissingPictureTest, NoSpacePromptMakesEveryJumpTickFailBeforeTheBodyMoves) {
  start();
  h.folder.remove("SPACE.bmp");
  walkToEdge();
  jump();
  // The release got as far as hiding the meter.
  EXPECT_EQ(h.boxes.texts, std::vector<std::string>{cannotOpen("SPACE.bmp")});
  EXPECT_EQ(h.form.Timer2.interval(), TForm1::kParkedMs);
  EXPECT_EQ(h.form.Timer3.interval(), kJumpStepMs);
  EXPECT_FALSE(h.form.Gauge1.visible());
  h.advance(1000);
  EXPECT_EQ(h.boxes.texts.size(), 5u);  // one more box every 250 ms
  EXPECT_EQ(at(h.form.Image3), (Pos{180, 104}));
}

TEST_F(MissingPictureTest, NoSpacePromptSkipsTheJumpPromptCheckOfThatRelease) {
  start();
  walkToEdge();
  tapSpaces(100);
  h.folder.remove("SPACE.bmp");
  jump();
  EXPECT_FALSE(h.form.Image5.visible());
  EXPECT_EQ(shows(h.form.Image5), "JUMP.bmp");  // the picture of the last good load
}

TEST_F(MissingPictureTest, NoJumpPromptEndsAReleaseAtAHundredWithThePromptHidden) {
  start();
  h.folder.remove("JUMP.bmp");
  walkToEdge();
  tapSpaces(100);
  EXPECT_EQ(power(), 100);
  EXPECT_EQ(h.boxes.texts, std::vector<std::string>{cannotOpen("JUMP.bmp")});
  EXPECT_FALSE(h.form.Image5.visible());
}

TEST_F(MissingPictureTest, NoFirstWallFrameLeavesTheRoofAndTheFallNeverLands) {
  start();
  h.folder.remove("WALL1.bmp");
  walkToEdge();
  jump();
  flyOffTheRoof();
  // The end of the arc stopped at the wall picture: all before it stands.
  EXPECT_FALSE(h.form.Image3.visible());
  EXPECT_EQ(at(h.form.Image3), (Pos{-100, 104}));
  EXPECT_EQ(h.form.Timer4.interval(), 300u);
  EXPECT_EQ(shows(h.form.Image4), "ROOF.bmp");
  EXPECT_EQ(h.boxes.texts.size(), 1u);
  h.advance(300);  // the first fall tick shows the second frame
  EXPECT_EQ(shows(h.form.Image4), "WALL2.bmp");
  EXPECT_EQ(h.form.Label3.caption(), "2");
  h.advance(300 * 100);  // from then on every tick fails on the first frame
  EXPECT_EQ(h.form.Label3.caption(), "2");
  EXPECT_EQ(h.form.ProgressBar1.position(), 0);
  EXPECT_EQ(h.form.Timer4.interval(), 300u);
  EXPECT_FALSE(h.form.Label4.visible());
  EXPECT_EQ(h.boxes.texts.size(), 1u + 100u);
}

TEST_F(MissingPictureTest, NoSecondWallFrameOpensABoxOnEveryFallTickAtTheFirstPace) {
  start();
  h.folder.remove("WALL2.bmp");
  walkToEdge();
  jump();
  h.advanceTo(kFallStartMs + 300 * 70);
  EXPECT_EQ(h.boxes.texts, std::vector<std::string>(70, cannotOpen("WALL2.bmp")));
  // One box says it, counting every time.
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 70u);
  EXPECT_EQ(h.form.Label3.caption(), "1");
  EXPECT_EQ(h.form.ProgressBar1.position(), 0);  // lowered before the failing step
  EXPECT_EQ(h.form.Timer4.interval(), 300u);
  EXPECT_FALSE(h.form.Label4.visible());
  // The wind goes on: nothing landed.
  EXPECT_EQ(h.form.Timer5.interval(), 2000u);
}

TEST_F(MissingPictureTest, NoSecondWallFrameForTenMinutesKeepsOneBoxCountingEveryTick) {
  start();
  h.folder.remove("WALL2.bmp");
  walkToEdge();
  jump();
  h.advanceTo(kFallStartMs + 10 * 60'000);
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  EXPECT_EQ(h.boxes.openBoxes()[0].text, cannotOpen("WALL2.bmp"));
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 2000u);  // one a fall tick, every 300 ms
  EXPECT_EQ(h.boxes.texts.size(), 2000u);
  EXPECT_EQ(h.boxes.misuse, std::vector<std::string>{});
}

TEST_F(MissingPictureTest, NoSecondWallFrameKeepsKeysOutUntilTheBoxClosesAndOpensANewOneNextTick) {
  start();
  h.folder.remove("WALL2.bmp");
  walkToEdge();
  jump();
  h.advanceTo(kFallStartMs + 300 * 10 + 100);
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  const scene::ErrorBoxId first = h.boxes.openBoxes()[0].id;
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 10u);
  // Spaces released during the fall raise the hidden power, but not through
  // the box.
  const int before = power();
  tapSpaces(3);
  EXPECT_EQ(power(), before);

  // Closed between two ticks: the keys are the game's again ...
  h.boxes.close(first);
  tapSpaces(2);
  EXPECT_EQ(power(), before + 2);
  // ... until the next tick fails and opens a box of its own, counting anew.
  h.advance(200);
  ASSERT_EQ(h.boxes.openBoxes().size(), 1u);
  EXPECT_NE(h.boxes.openBoxes()[0].id, first);
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 1u);
  tapSpaces(3);
  EXPECT_EQ(power(), before + 2);
  h.advance(300 * 4);
  EXPECT_EQ(h.boxes.openBoxes()[0].count, 5u);
  EXPECT_EQ(h.boxes.texts.size(), 15u);
  EXPECT_EQ(h.boxes.misuse, std::vector<std::string>{});
}

TEST_F(MissingPictureTest, NoWallFrameAndNoSpacePromptFailingInTurnAreTwoBoxesEachCounting) {
  start();
  h.folder.remove("WALL2.bmp");
  walkToEdge();
  jump();
  h.advanceTo(kFallStartMs + 300 * 3);
  // A jump key during the fall starts the jump ticks again, which load the
  // space prompt, gone now too: every 250 ms one failure, every 300 ms the
  // other.
  h.boxes.closeAll();
  h.folder.remove("SPACE.bmp");
  h.tap(kJumpKey);
  h.advance(1200);
  // clang-format off
  const std::vector<std::pair<std::string, std::size_t>> expected{
      {cannotOpen("SPACE.bmp"), 1 + 4},  // the release, then ticks at 250 ... 1000 ms
      {cannotOpen("WALL2.bmp"), 4},      // ticks at 300 ... 1200 ms, the last on top
  };
  // clang-format on
  std::vector<std::pair<std::string, std::size_t>> shown;
  for (const auto& box : h.boxes.openBoxes()) {
    shown.emplace_back(box.text, box.count);
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(h.boxes.texts.size(), 3u + 5u + 4u);
  EXPECT_EQ(h.boxes.misuse, std::vector<std::string>{});
}

TEST_F(MissingPictureTest, NoStreetStopsTheLandingAfterTheThudAndNothingRestarts) {
  start();
  h.folder.remove("STREET.bmp");
  walkToEdge();
  jump();
  h.advanceTo(kLandingMs - 1);
  h.sound.played.clear();
  h.advanceTo(kLandingMs);
  EXPECT_EQ(h.sound.played, std::vector<std::string>{"DEATH.WAV"});
  EXPECT_EQ(h.form.Timer4.interval(), TForm1::kParkedMs);
  EXPECT_EQ(h.form.Timer5.interval(), TForm1::kParkedMs);
  EXPECT_EQ(h.form.Timer6.interval(), TForm1::kParkedMs);
  EXPECT_FALSE(h.form.Label4.visible());
  h.advance(60'000);
  EXPECT_EQ(shows(h.form.Image4), "WALL1.bmp");  // standing still on the last frame
  EXPECT_EQ(h.boxes.texts, std::vector<std::string>{cannotOpen("STREET.bmp")});
}

TEST_F(MissingPictureTest, NoRoofAtTheResetStartsTheNextAttemptOnTheStreet) {
  start();
  walkToEdge();
  jump();
  fallToStreet();
  h.folder.remove("ROOF.bmp");
  h.advanceTo(kAttemptMs);
  EXPECT_EQ(h.boxes.texts, std::vector<std::string>{cannotOpen("ROOF.bmp")});
  // Everything up to the backdrop was reset ...
  EXPECT_EQ(at(h.form.Image3), (Pos{-100, 104}));
  EXPECT_TRUE(h.form.Image3.visible());
  EXPECT_EQ(h.form.Timer1.interval(), 500u);
  EXPECT_EQ(power(), 0);
  // ... the rest was not: the street and the old score stay.
  EXPECT_EQ(shows(h.form.Image4), "STREET.bmp");
  EXPECT_TRUE(h.form.Label4.visible());
  EXPECT_EQ(h.form.Label4.caption(), "000");
  h.advance(kEdgeMs);
  EXPECT_EQ(at(h.form.Image3), (Pos{180, 104}));  // the next walk is on time
}

TEST_F(MissingPictureTest, EveryLoadReadsTheFileAgain) {
  start();
  h.folder.write("SPACE.bmp", solidBitmap(scene::rgb(1, 2, 3)));
  walkToEdge();
  jump();
  EXPECT_EQ(h.form.Image5.picture().at(0, 0), scene::rgb(1, 2, 3));
}

}  // namespace
}  // namespace game_test
