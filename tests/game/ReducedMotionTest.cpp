// Reduced motion: the fall played through the headless platform on displays
// of 60 and 144 Hz and at a page's animation frames, every frame it presents
// kept. Calm, the wall frames show
// at most twice a second and no second of the fall shows more than three
// backdrops anew; the game underneath (its ticks, sounds and score) is the
// same, and the landing and the score show at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/null/Headless.h"
#include "scene/FramePacer.h"

namespace game_test {
namespace {

using scene::Time;
using std::chrono::milliseconds;

constexpr scene::Colour kScoreRed = scene::rgb(255, 0, 0);
constexpr int kPower = 37;

using platform::null::HeadlessPacing;

// The game paced by `pacing`, in a folder of the tests' tiny pictures.
struct PacedGame : testing_support::InTempFolder,
                   platform::null::Headless<TForm1, testing_support::RecordingSound> {
  PacedGame(HeadlessPacing pacing, bool calm) : Headless(pacing, folder.path(), "roofjump") {
    for (const auto& f : kPictureFiles) {
      folder.write(f.name, solidBitmap(f.colour));
    }
    session.setReducedMotion(calm);
  }
};

// A frame as presented: when, its backdrop (a corner no sprite reaches
// during the fall), and whether anything in it differs from the frame before.
struct Shown {
  Time at;
  scene::Colour backdrop;
  bool changed;
};

// What one attempt showed and did, from the start to a moment after the
// landing.
struct Attempt {
  std::vector<Shown> frames;
  std::vector<int> countdown;  // the fall's countdown at every millisecond of the fall
  std::vector<std::string> sounds;
  std::string score;
};

Attempt play(HeadlessPacing pacing, bool calm) {
  PacedGame game(pacing, calm);
  Attempt attempt;
  std::vector<scene::Colour> last;
  game.display.watch = [&](const scene::Framebuffer& frame) {
    attempt.frames.push_back({game.clock.now(), frame.at(2, 2), frame.pixels() != last});
    last = frame.pixels();
  };
  game.create();
  game.advanceTo(kJumpMs);
  for (int i = 0; i < kPower; ++i) {
    game.tap(' ');
  }
  game.tap(kJumpKey);
  game.advanceTo(kFallStartMs);
  while (game.nowMs() < kLandingMs) {
    game.advance(1);
    attempt.countdown.push_back(game.form.ProgressBar1.position());
  }
  game.advance(500);
  attempt.sounds = game.sound.played;
  attempt.score = game.form.Label4.visible() ? game.form.Label4.caption() : "";
  return attempt;
}

bool isWall(scene::Colour c) {
  return c == kPictureFiles[1].colour || c == kPictureFiles[2].colour;
}
constexpr scene::Colour kStreet = kPictureFiles[3].colour;

Time ms(std::int64_t n) {
  return milliseconds(n);
}

// The most entries of `times` (in order) in any one second.
int mostInASecond(const std::vector<Time>& times) {
  int most = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const auto end = std::lower_bound(times.begin() + static_cast<std::ptrdiff_t>(i), times.end(),
                                      times[i] + std::chrono::seconds(1));
    most = std::max(most, static_cast<int>(end - times.begin()) - static_cast<int>(i));
  }
  return most;
}

// From the frame that shows the first wall to the one that shows the street,
// both included: the backdrop's changes, and the frames with any change.
struct FallFigures {
  std::vector<Time> swaps;
  std::vector<Time> changes;
  int lastSecondChanges = 0;
};

FallFigures fallOf(const Attempt& attempt) {
  FallFigures figures;
  scene::Colour before = 0;
  for (const Shown& f : attempt.frames) {
    if (f.at >= ms(kFallStartMs) && f.at <= ms(kLandingMs) + ms(100)) {
      if (f.backdrop != before) {
        figures.swaps.push_back(f.at);
      }
      if (f.changed) {
        figures.changes.push_back(f.at);
        figures.lastSecondChanges += f.at > ms(kLandingMs - 1000) && f.at < ms(kLandingMs);
      }
    }
    before = f.backdrop;
  }
  return figures;
}

struct MotionCase {
  const char* name;
  HeadlessPacing pacing;
};

class ReducedMotionTest : public ::testing::TestWithParam<MotionCase> {};

TEST_P(ReducedMotionTest, NoSecondOfTheFallShowsMoreThanThreeBackdrops) {
  const Attempt calm = play(GetParam().pacing, true);
  const FallFigures fall = fallOf(calm);
  // The roof gives way to the first wall at once, and the street too.
  ASSERT_FALSE(fall.swaps.empty());
  EXPECT_LT(fall.swaps.front() - ms(kFallStartMs), ms(40));
  EXPECT_LE(mostInASecond(fall.swaps), 3);
  EXPECT_LE(mostInASecond(fall.changes), 6);
  // The fall still shows: its walls take turns to the end.
  EXPECT_GE(fall.swaps.size(), 12u);
  // Each frame that showed a wall showed something new: a swap that waited
  // and found the walls swapped back was not shown.
  for (const Shown& f : calm.frames) {
    if (f.at > ms(kFallStartMs) && isWall(f.backdrop)) {
      EXPECT_TRUE(f.changed) << "at " << f.at.count();
    }
  }
}

TEST_P(ReducedMotionTest, TheLandingAndTheScoreShowAtOnce) {
  PacedGame game(GetParam().pacing, true);
  game.create();
  game.advanceTo(kJumpMs);
  game.tap(kJumpKey);
  game.advanceTo(kLandingMs - 1);
  const long before = game.display.presented();
  game.advanceTo(kLandingMs + 40);
  ASSERT_GT(game.display.presented(), before);
  const scene::Framebuffer& shown = *game.display.last();
  EXPECT_EQ(shown.at(2, 2), kStreet);
  EXPECT_EQ(shown.at(264, 216), kScoreRed);
}

TEST_P(ReducedMotionTest, TheGameUnderneathIsTheSame) {
  const Attempt calm = play(GetParam().pacing, true);
  const Attempt usual = play(GetParam().pacing, false);
  EXPECT_EQ(calm.countdown, usual.countdown);
  EXPECT_EQ(calm.sounds, usual.sounds);
  EXPECT_EQ(calm.score, "037");
  EXPECT_EQ(usual.score, "037");
  // Without it the fall shows every swap the display has room for, as ever.
  const FallFigures fall = fallOf(usual);
  EXPECT_GT(mostInASecond(fall.swaps), 20);
  EXPECT_GE(fall.lastSecondChanges, 20);
}

INSTANTIATE_TEST_SUITE_P(
    Pacings, ReducedMotionTest,
    ::testing::Values(MotionCase{"Display60Hz", {HeadlessPacing::By::Display, 60}},
                      MotionCase{"Display144Hz", {HeadlessPacing::By::Display, 144}},
                      MotionCase{"Page", {HeadlessPacing::By::AnimationFrames, 60}}),
    [](const auto& c) { return std::string(c.param.name); });

// A key in the fall shows at once: only the wall frames wait.
TEST(ReducedMotion, AKeyInTheFallShowsAtOnce) {
  PacedGame game({}, true);
  // A prompt that shows: its bottom row is its see-through colour.
  constexpr scene::Colour kJump = kPictureFiles[8].colour;
  bmptest::BmpBuilder prompt;
  prompt.width = 4;
  prompt.height = 4;
  prompt.pixels = bmptest::rows24({{0, 0, 0, 0},
                                   {kJump, kJump, kJump, kJump},
                                   {kJump, kJump, kJump, kJump},
                                   {kJump, kJump, kJump, kJump}});
  game.folder.write("JUMP.bmp", prompt.bytes());
  game.create();
  game.advanceTo(kJumpMs);
  for (int i = 0; i < 100; ++i) {
    game.tap(' ');
  }
  game.tap(kJumpKey);
  game.advanceTo(kFallStartMs + 5000);  // the walls swap every 25 ms here
  game.tap(' ');                        // at a hundred: the jump prompt over the wall
  game.advance(20);
  ASSERT_TRUE(game.form.Image5.visible());
  EXPECT_EQ(game.display.last()->at(312 + 1, 24 + 1), kJump);
}

}  // namespace
}  // namespace game_test
