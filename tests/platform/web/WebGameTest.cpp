// The game on a browser page, on the virtual clock, with a page that records
// what the game asks of it: boxes, sounds, text and frames.
#include "platform/web/WebGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BmpBuilder.h"
#include "Harness.h"
#include "WaveBuilder.h"
#include "platform/null/BlockText.h"
#include "platform/null/FirstFrame.h"
#include "platform/web/DomKeys.h"

namespace {

using platform::web::WebGame;
using scene::rgb;

// A short wave file of its own for each name, so a test can tell which it was.
std::vector<std::uint8_t> waveOf(std::string_view name) {
  std::vector<std::int16_t> samples(name.begin(), name.end());
  return wavetest::riff(
      {wavetest::fmtChunk({}), wavetest::chunk("data", wavetest::pcm16(samples))});
}

class RecordingPage final : public platform::web::Page {
 public:
  struct Box {
    scene::ErrorBoxId id;
    std::string title;
    std::string text;
    std::string note;
  };
  struct Sound {
    std::string name;
    std::optional<std::vector<std::uint8_t>> wave;  // none: the alert
  };

  void openBox(scene::ErrorBoxId box, std::string_view title, std::string_view text) override {
    boxes.push_back({box, std::string(title), std::string(text), ""});
  }
  void closeBox(scene::ErrorBoxId box) override {
    std::erase_if(boxes, [box](const Box& b) { return b.id == box; });
  }
  void repeatBox(scene::ErrorBoxId box, std::string_view note) override {
    auto it = std::find_if(boxes.begin(), boxes.end(), [box](const Box& b) { return b.id == box; });
    ASSERT_NE(it, boxes.end());
    Box repeated = *it;
    repeated.note = note;
    boxes.erase(it);
    boxes.push_back(repeated);
  }
  void playSound(std::string_view name, const std::vector<std::uint8_t>* wave) override {
    sounds.push_back({std::string(name), wave ? std::optional(*wave) : std::nullopt});
  }
  scene::TextImage renderText(std::string_view text, const scene::Font& font) override {
    ++textsRendered;
    return blocks.render(text, font);
  }
  void announce(std::string_view text) override { said.emplace_back(text); }

  std::vector<Box> boxes;  // as stacked on the page: the last is on top
  std::vector<Sound> sounds;
  int textsRendered = 0;
  std::vector<std::string> said;  // every announcement, in order
  platform::null::BlockText blocks;
};

constexpr scene::Colour kRoof = rgb(200, 0, 0);
constexpr scene::Colour kWall1 = rgb(0, 200, 0);
constexpr scene::Colour kStreet = rgb(200, 200, 0);

class WebGameTest : public ::testing::Test {
 protected:
  // Every file the game reads, each picture of one colour; `leaveOut` is not
  // written.
  void writeFiles(std::string_view leaveOut = "") {
    const struct {
      const char* name;
      scene::Colour colour;
      int width, height;
    } pictures[] = {
        {"ROOF.bmp", kRoof, 641, 481},           {"WALL1.bmp", kWall1, 641, 481},
        {"WALL2.bmp", rgb(0, 0, 200), 641, 481}, {"STREET.bmp", kStreet, 641, 481},
        {"LEG1.bmp", rgb(10, 10, 10), 8, 8},     {"LEG2.bmp", rgb(20, 20, 20), 8, 8},
        {"BORIM.bmp", rgb(30, 30, 30), 8, 8},    {"SPACE.bmp", rgb(40, 40, 40), 8, 8},
        {"JUMP.bmp", rgb(50, 50, 50), 8, 8},
    };
    for (const auto& p : pictures) {
      if (leaveOut != p.name) {
        folder.write(p.name, bmptest::solidBitmap(p.colour, p.width, p.height));
      }
    }
    for (const char* wave : {"WIND.WAV", "JUMP.WAV", "DEATH.WAV"}) {
      if (leaveOut != wave) {
        folder.write(wave, waveOf(wave));
      }
    }
  }

  WebGame& start() {
    game.emplace(page, clock, folder.path(), "roofjump");
    game->start();
    return *game;
  }
  // The page wakes at `ms` of game time and runs what is due.
  void wakeAt(std::int64_t ms) {
    clock.set(std::chrono::milliseconds(ms));
    game->runDueTicks();
  }
  // Wakes at every tick until `ms`, as the page's timer does.
  void runUntil(std::int64_t ms) {
    const scene::Time end = std::chrono::milliseconds(ms);
    while (game->nextTick() && *game->nextTick() <= end) {
      clock.set(*game->nextTick());
      game->runDueTicks();
    }
    clock.set(end);
  }
  void press(std::string_view code, std::string_view key, unsigned modifiers = 0) {
    game->keyDown(code, key, modifiers);
    game->keyUp(code, key);
  }
  scene::Colour pixel(int x, int y) const {
    const std::size_t i = 4 * (static_cast<std::size_t>(y) * game->width() + x);
    const auto& rgba = game->rgba();
    EXPECT_EQ(rgba[i + 3], 255);
    return rgb(rgba[i], rgba[i + 1], rgba[i + 2]);
  }
  std::vector<std::string> soundNames() const {
    std::vector<std::string> names;
    for (const auto& s : page.sounds) {
      names.push_back(s.name);
    }
    return names;
  }

  testing_support::TempFolder folder;
  scene::VirtualClock clock;
  RecordingPage page;
  std::optional<WebGame> game;
};

TEST_F(WebGameTest, ShowsTheRoofAndTheWalkFrameByFrame) {
  writeFiles();
  WebGame& g = start();
  EXPECT_EQ(g.caption(), "Vyrtok       From Lemzovo       Happy New Year      Arkit");
  ASSERT_TRUE(g.frameWanted());
  ASSERT_EQ(g.frame(), WebGame::Frame::Shown);
  EXPECT_EQ(pixel(0, 0), kRoof);
  EXPECT_EQ(pixel(638, 474), kRoof);
  // Nothing changed: no frame.
  EXPECT_FALSE(g.frameWanted());
  EXPECT_EQ(g.frame(), WebGame::Frame::None);

  // A wake-up before the first step runs nothing; the step at 500 ms does.
  wakeAt(499);
  EXPECT_EQ(g.form().Image3.left(), -100);
  EXPECT_FALSE(g.frameWanted());
  wakeAt(500);
  EXPECT_EQ(g.form().Image3.left(), -65);
  EXPECT_TRUE(g.frameWanted());
  EXPECT_EQ(g.frame(), WebGame::Frame::Shown);
  EXPECT_EQ(g.framesShown(), 2);
}

TEST_F(WebGameTest, ALateWakeUpRunsOneTickPerTimer) {
  writeFiles();
  WebGame& g = start();
  // Two and a half walk steps late: one step, no catching up.
  wakeAt(1250);
  EXPECT_EQ(g.form().Image3.left(), -65);
  EXPECT_EQ(g.nextTick(), std::optional<scene::Time>(std::chrono::milliseconds(1500)));
}

TEST_F(WebGameTest, KeysChargeAndJumpAsOnTheDesktop) {
  writeFiles();
  WebGame& g = start();
  runUntil(4000);
  ASSERT_EQ(g.form().Image3.left(), 180);
  for (int i = 0; i < 3; ++i) {
    press("Space", " ");
  }
  EXPECT_EQ(g.form().Gauge1.value(), 3);
  // Shift types nothing: its release counts as one more space.
  press("ShiftLeft", "Shift", platform::web::kShift);
  EXPECT_EQ(g.form().Gauge1.value(), 4);
  // An Alt shortcut types nothing either.
  press("KeyJ", "j", platform::web::kAlt);
  EXPECT_EQ(g.form().Gauge1.value(), 5);
  EXPECT_EQ(soundNames().back(), "WIND.WAV");
  // A letter jumps when let go.
  g.keyDown("KeyJ", "j", 0);
  EXPECT_EQ(soundNames().back(), "WIND.WAV");
  g.keyUp("KeyJ", "j");
  EXPECT_EQ(soundNames().back(), "JUMP.WAV");
  EXPECT_FALSE(g.form().Gauge1.visible());
}

TEST_F(WebGameTest, ARoofMissingAtStartUpOpensABoxWithTheWalkGoingOnBehindIt) {
  writeFiles("ROOF.bmp");
  WebGame& g = start();
  ASSERT_EQ(page.boxes.size(), 1u);
  EXPECT_EQ(page.boxes[0].title, "roofjump");
  EXPECT_EQ(page.boxes[0].text, "Cannot open file \"" + (folder.path() / "ROOF.bmp").string() +
                                    "\". No such file or directory.");
  // The page is already on screen: the game shows behind the box, on the
  // built-in street.
  ASSERT_EQ(g.frame(), WebGame::Frame::Shown);
  EXPECT_NE(pixel(0, 0), kRoof);

  // The walk goes on behind the box, and keys are the box's.
  runUntil(4500);
  EXPECT_EQ(g.form().Image3.left(), 180);
  EXPECT_EQ(g.frame(), WebGame::Frame::Shown);
  g.keyDown("KeyJ", "j", 0);
  g.keyUp("KeyJ", "j");
  EXPECT_EQ(soundNames(), (std::vector<std::string>{"WIND.WAV", "WIND.WAV", "WIND.WAV"}));
  EXPECT_EQ(page.boxes.size(), 1u);

  // Enter closes it; its release does not make the hero jump.
  g.keyDown("Enter", "Enter", 0);
  EXPECT_TRUE(page.boxes.empty());
  g.keyUp("Enter", "Enter");
  EXPECT_EQ(soundNames().back(), "WIND.WAV");
  EXPECT_TRUE(g.form().Gauge1.visible());
  // Now keys are the game's.
  press("KeyJ", "j");
  EXPECT_EQ(soundNames().back(), "JUMP.WAV");
}

TEST_F(WebGameTest, ARepeatedMessageIsCountedInItsBoxOnTopAndTheTopBoxClosesFirst) {
  writeFiles("WALL2.bmp");
  folder.remove("SPACE.bmp");
  WebGame& g = start();
  ASSERT_EQ(page.boxes.size(), 1u);  // "Space.bmp" at start-up
  const scene::ErrorBoxId spaceBox = page.boxes[0].id;
  g.keyDown("Escape", "Escape", 0);
  g.keyUp("Escape", "Escape");
  ASSERT_TRUE(page.boxes.empty());
  folder.write("SPACE.bmp", bmptest::solidBitmap(rgb(40, 40, 40), 8, 8));

  runUntil(4000);
  press("KeyJ", "j");
  // The arc ends 2 s later, then every fall tick fails on WALL2.bmp.
  runUntil(4000 + 2000 + 300);
  ASSERT_EQ(page.boxes.size(), 1u);
  const scene::ErrorBoxId wallBox = page.boxes[0].id;
  EXPECT_NE(wallBox, spaceBox);
  EXPECT_EQ(page.boxes[0].note, "");
  runUntil(4000 + 2000 + 900);
  ASSERT_EQ(page.boxes.size(), 1u);
  EXPECT_EQ(page.boxes[0].note, "This happened 3 times.");

  // Another message gets a box of its own, on top; the counted one comes back
  // on top at its next repeat.
  folder.remove("SPACE.bmp");
  g.keyDown("KeyK", "k", 0);  // refused: a box is open
  g.keyUp("KeyK", "k");
  EXPECT_EQ(page.boxes.size(), 1u);
  g.boxClosed(wallBox);
  EXPECT_TRUE(page.boxes.empty());
  press("KeyK", "k");  // a jump release that fails on SPACE.bmp, at 6900 ms
  ASSERT_EQ(page.boxes.size(), 1u);
  // The jump's ticks fail on SPACE.bmp too (7150 ms), then the fall on
  // WALL2.bmp opens a new box on top (7200 ms), then SPACE.bmp's box is
  // counted and back on top (7400 ms).
  runUntil(4000 + 2000 + 1200);
  ASSERT_EQ(page.boxes.size(), 2u);
  EXPECT_NE(page.boxes[1].text.find("WALL2.bmp"), std::string::npos);
  runUntil(4000 + 2000 + 1400);
  ASSERT_EQ(page.boxes.size(), 2u);
  EXPECT_NE(page.boxes[1].text.find("SPACE.bmp"), std::string::npos);
  EXPECT_EQ(page.boxes[1].note, "This happened 3 times.");
  // Space closes the one on top.
  g.keyDown("Space", " ", 0);
  ASSERT_EQ(page.boxes.size(), 1u);
  EXPECT_NE(page.boxes[0].text.find("WALL2.bmp"), std::string::npos);
  g.keyUp("Space", " ");
  // A click on a box that is already closed changes nothing.
  g.boxClosed(wallBox);
  EXPECT_EQ(page.boxes.size(), 1u);
  EXPECT_EQ(g.boxes().anyOpen(), true);
}

TEST_F(WebGameTest, EverySoundReadsItsFileAgainAndAMissingOneAsksForTheAlert) {
  writeFiles("DEATH.WAV");
  WebGame& g = start();
  ASSERT_EQ(page.sounds.size(), 1u);
  EXPECT_EQ(page.sounds[0].name, "WIND.WAV");
  EXPECT_EQ(page.sounds[0].wave, waveOf("WIND.WAV"));
  folder.write("wind.wav", waveOf("changed"));
  folder.remove("WIND.WAV");
  runUntil(2000);
  ASSERT_EQ(page.sounds.size(), 2u);
  EXPECT_EQ(page.sounds[1].wave, waveOf("changed"));

  runUntil(4000);
  press("KeyJ", "j");
  runUntil(4000 + 2000 + 6800);
  ASSERT_EQ(page.sounds.back().name, "DEATH.WAV");
  EXPECT_FALSE(page.sounds.back().wave);
  // The score box's text came from the page, once per caption.
  ASSERT_EQ(g.frame(), WebGame::Frame::Shown);
  EXPECT_EQ(pixel(0, 0), kStreet);
  const int rendered = page.textsRendered;
  g.form().markChanged();
  wakeAt(4000 + 2000 + 6800 + 20);
  ASSERT_EQ(g.frame(), WebGame::Frame::Shown);
  EXPECT_EQ(page.textsRendered, rendered);
}

// The page is handed what the game's wave rules let play, as every platform
// is: a file with more in it than its sound comes without the rest, one that
// is no wave file asks for the alert.
TEST_F(WebGameTest, ThePageIsHandedWhatTheWaveRulesLetPlay) {
  writeFiles();
  const wavetest::Bytes format = wavetest::fmtChunk({});
  const wavetest::Bytes sound = wavetest::chunk("data", wavetest::pcm16({1, 2, 3}));
  folder.write("WIND.WAV", wavetest::riff({wavetest::chunk("LIST", {'a', 'b'}), format, sound}));
  start();
  ASSERT_EQ(page.sounds.size(), 1u);
  EXPECT_EQ(page.sounds[0].wave, wavetest::riff({format, sound}));
  folder.write("WIND.WAV", "RIFF, and nothing more");
  runUntil(2000);
  ASSERT_EQ(page.sounds.size(), 2u);
  EXPECT_EQ(page.sounds[1].name, "WIND.WAV");
  EXPECT_EQ(page.sounds[1].wave, std::nullopt);
}

TEST_F(WebGameTest, AFrameDueJustBeforeATickWaitsForTheNextAnimationFrame) {
  writeFiles();
  WebGame& g = start();
  runUntil(500);
  ASSERT_EQ(g.frame(), WebGame::Frame::Shown);
  // A key changes the scene a moment before the drain's tick at 750 ms: the
  // frame waits, so that it does not make the tick late.
  clock.set(std::chrono::microseconds(750'000 - 100));
  press("Space", " ");
  ASSERT_TRUE(g.frameWanted());
  EXPECT_EQ(g.frame(), WebGame::Frame::Later);
  EXPECT_TRUE(g.frameWanted());
  runUntil(751);
  EXPECT_EQ(g.frame(), WebGame::Frame::Shown);
  EXPECT_FALSE(g.frameWanted());
}

TEST_F(WebGameTest, TouchControlsAreTheSpaceBarAndALetterEachThumbAKeyOfItsOwn) {
  writeFiles();
  WebGame& g = start();
  runUntil(4000);
  // Two thumbs in turn, each holding the control a moment: every release
  // counts, whichever thumb lets go first.
  g.controlDown(scene::Control::Space, "touch:1");
  g.controlDown(scene::Control::Space, "touch:2");
  g.controlUp("touch:1");
  g.controlDown(scene::Control::Space, "touch:1");
  g.controlUp("touch:2");
  g.controlUp("touch:1");
  EXPECT_EQ(g.form().Gauge1.value(), 3);
  // Jump types a letter and jumps when it is let go.
  g.controlDown(scene::Control::Jump, "touch:3");
  EXPECT_EQ(soundNames().back(), "WIND.WAV");
  g.controlUp("touch:3");
  EXPECT_EQ(soundNames().back(), "JUMP.WAV");
  EXPECT_FALSE(g.form().Gauge1.visible());
}

TEST_F(WebGameTest, APadChargesJumpsClosesABoxAndLetsGoWhenPulledOut) {
  writeFiles("ROOF.bmp");
  WebGame& g = start();
  ASSERT_EQ(page.boxes.size(), 1u);
  constexpr std::uint32_t kA = 1u << 0, kB = 1u << 1, kShoulder = 1u << 4, kStart = 1u << 9;
  // A shoulder button does nothing; Start closes the box like Enter, and its
  // release does not reach the game.
  g.padButtons(0, kShoulder);
  EXPECT_EQ(page.boxes.size(), 1u);
  g.padButtons(0, kShoulder | kStart);
  EXPECT_TRUE(page.boxes.empty());
  g.padButtons(0, 0);
  EXPECT_EQ(g.form().Gauge1.value(), 0);

  runUntil(4000);
  // The bottom face button is the space bar: one press, one point, however
  // many frames it is held.
  for (int i = 0; i < 4; ++i) {
    g.padButtons(0, kA);
    g.padButtons(0, kA);
    g.padButtons(0, 0);
  }
  EXPECT_EQ(g.form().Gauge1.value(), 4);
  // Pulled out mid-charge: the button is let go with it, one more point, and
  // nothing stays held (the keyboard's next letter jumps at once).
  g.padButtons(1, kA);
  g.padButtons(1, 0);
  EXPECT_EQ(g.form().Gauge1.value(), 5);
  press("KeyK", "k");
  EXPECT_EQ(soundNames().back(), "JUMP.WAV");

  // Another face button is any other key.
  const auto jumps = [this] {
    const std::vector<std::string> names = soundNames();
    return std::count(names.begin(), names.end(), "JUMP.WAV");
  };
  const auto before = jumps();
  g.padButtons(0, kB);
  g.padButtons(0, 0);
  EXPECT_EQ(jumps(), before + 1);
}

// The page's loop: a wake-up at every tick, and an animation frame every
// 1/60 s that shows a frame when one is wanted; each frame shown is kept as
// (when, its backdrop).
struct PageFrame {
  std::int64_t atUs;
  scene::Colour backdrop;
};

// The most of `times` (in order, microseconds) in any one second.
int mostInASecond(const std::vector<std::int64_t>& times) {
  int most = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    std::size_t j = i;
    while (j < times.size() && times[j] < times[i] + 1'000'000) {
      ++j;
    }
    most = std::max(most, static_cast<int>(j - i));
  }
  return most;
}

// Reduced motion on the page: the fall's walls at most twice a second
// through the page's pacing, the landing at once; turned off mid-fall (the
// browser's wish changed), the walls take turns at every animation frame
// again.
TEST_F(WebGameTest, ReducedMotionCalmsTheFallAndFollowsTheBrowsersWish) {
  writeFiles();
  WebGame& g = start();
  g.setReducedMotion(true);
  std::vector<PageFrame> shown;
  const scene::Time animationFrame = std::chrono::microseconds(16'667);
  scene::Time nextAnimationFrame = animationFrame;
  bool jumped = false;
  bool calm = true;
  constexpr std::int64_t kFallStartMs = 4100 + 2000;
  constexpr std::int64_t kLandingMs = kFallStartMs + 6800;
  while (clock.now() < std::chrono::milliseconds(kLandingMs + 500)) {
    const std::optional<scene::Time> tick = g.nextTick();
    if (tick && *tick < nextAnimationFrame) {
      clock.set(*tick);
      g.runDueTicks();
      continue;
    }
    clock.set(nextAnimationFrame);
    nextAnimationFrame += animationFrame;
    if (!jumped && clock.now() >= std::chrono::milliseconds(4100)) {
      press("KeyJ", "j");
      jumped = true;
    }
    if (calm && clock.now() >= std::chrono::milliseconds(kFallStartMs + 5000)) {
      g.setReducedMotion(false);
      calm = false;
    }
    if (g.frameWanted() && g.frame() == WebGame::Frame::Shown) {
      shown.push_back({clock.now().count(), pixel(5, 5)});
    }
  }
  std::vector<std::int64_t> calmSwaps;
  std::vector<std::int64_t> lastSwaps;
  for (std::size_t i = 1; i < shown.size(); ++i) {
    if (shown[i].backdrop == shown[i - 1].backdrop) {
      continue;
    }
    if (shown[i].atUs >= kFallStartMs * 1000 && shown[i].atUs < (kFallStartMs + 5000) * 1000) {
      calmSwaps.push_back(shown[i].atUs);
    } else if (shown[i].atUs >= (kLandingMs - 1000) * 1000 && shown[i].atUs < kLandingMs * 1000) {
      lastSwaps.push_back(shown[i].atUs);
    }
  }
  EXPECT_LE(mostInASecond(calmSwaps), 3);
  EXPECT_GE(calmSwaps.size(), 8u) << "the walls still take turns";
  EXPECT_GE(lastSwaps.size(), 20u) << "no longer calm: at the page's pace";
  // The street and the score at the landing's animation frame.
  const auto landing = std::find_if(shown.begin(), shown.end(),
                                    [](const PageFrame& f) { return f.backdrop == kStreet; });
  ASSERT_NE(landing, shown.end());
  EXPECT_LT(landing->atUs - kLandingMs * 1000, 2 * 16'667);
  EXPECT_EQ(g.form().Label4.caption(), "000");
}

TEST_F(WebGameTest, AHiddenPageStopsTheGameAndGoesOnWhereItWasWhenShown) {
  writeFiles();
  WebGame& g = start();
  runUntil(1200);
  ASSERT_EQ(g.form().Image3.left(), -30);
  g.hide();
  EXPECT_EQ(g.nextTick(), std::nullopt) << "no wake-ups while hidden";
  wakeAt(60'000);  // a minute in another tab; a stray wake-up runs nothing
  EXPECT_EQ(g.form().Image3.left(), -30);
  g.show();
  // The meter's drain was 50 ms away when the page was hidden and the next
  // step 300 ms, and still are; their times are on the page's clock.
  EXPECT_EQ(g.nextTick(), std::optional<scene::Time>(std::chrono::milliseconds(60'050)));
  wakeAt(60'299);
  EXPECT_EQ(g.form().Image3.left(), -30);
  wakeAt(60'300);
  EXPECT_EQ(g.form().Image3.left(), 5);
}

// What the page says, on the virtual clock: each step of an attempt once,
// however often the prompt comes and goes under the taps.
constexpr const char* kSaidEdge = "At the edge. Tap space to charge, then any other key to jump.";
constexpr const char* kSaidFull = "Power 100. Jump!";

TEST_F(WebGameTest, AWholeAttemptIsSaidStepByStepOnceEach) {
  writeFiles();
  WebGame& g = start();
  runUntil(3999);
  EXPECT_TRUE(page.said.empty()) << "nothing during the walk";
  runUntil(4000);
  ASSERT_EQ(page.said, std::vector<std::string>{kSaidEdge});
  // A hundred taps fill the meter; the prompt goes at each and the jump
  // prompt comes at each release on a full meter: said once.
  for (int i = 0; i < 105; ++i) {
    press("Space", " ");
  }
  ASSERT_EQ(g.form().Gauge1.value(), 100);
  // Drained by one and filled again: not said again.
  runUntil(4250);
  press("Space", " ");
  ASSERT_EQ(g.form().Gauge1.value(), 100);
  EXPECT_EQ(page.said, (std::vector<std::string>{kSaidEdge, kSaidFull}));
  // 53 points drain away: the score is 47.
  runUntil(4250 + 53 * 250);
  ASSERT_EQ(g.form().Gauge1.value(), 47);
  const std::int64_t jumped = 4250 + 53 * 250;
  press("KeyJ", "j");
  runUntil(jumped + 2000 + 6800);
  ASSERT_TRUE(g.form().Label4.visible());
  EXPECT_EQ(page.said,
            (std::vector<std::string>{kSaidEdge, kSaidFull, "Jumped.", "Landed. Score 47."}));
  // Three seconds in the street, then the next walk to the edge.
  runUntil(jumped + 2000 + 6800 + 3000);
  EXPECT_EQ(page.said.back(), "Next attempt.");
  runUntil(jumped + 2000 + 6800 + 3000 + 4000);
  EXPECT_EQ(page.said, (std::vector<std::string>{kSaidEdge, kSaidFull, "Jumped.",
                                                 "Landed. Score 47.", "Next attempt.", kSaidEdge}));
}

// Attempts that skip a step: nothing is said out of order or twice.
TEST_F(WebGameTest, AnAttemptThatSkipsAStepIsSaidAsItShows) {
  const struct {
    const char* what;
    std::int64_t jumpAtMs;
    int taps;
    std::vector<std::string> said;
  } cases[] = {
      // A jump during the walk: the hero jumps from the edge, and the prompt
      // that shows there a moment is no call to charge.
      {"jump during the walk", 1000, 0, {"Jumped.", "Landed. Score 0."}},
      // A jump on a full meter shows the jump prompt once more, under the
      // jump: no second call to jump.
      {"jump on a full meter", 4000, 100, {kSaidEdge, kSaidFull, "Jumped.", "Landed. Score 100."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    page.said.clear();
    game.reset();
    clock.set(scene::Time{});
    writeFiles();
    start();
    runUntil(c.jumpAtMs);
    for (int i = 0; i < c.taps; ++i) {
      press("Space", " ");
    }
    press("KeyJ", "j");
    runUntil(4000 + 2000 + 6800);
    EXPECT_EQ(page.said, c.said);
  }
}

// Tab is the browser's: it moves the focus out of the game and back, and the
// game hears neither it nor the Shift of a Shift+Tab that went down outside.
TEST_F(WebGameTest, TabAndKeysThatWentDownElsewhereLeaveTheHeroAtTheEdge) {
  writeFiles();
  WebGame& g = start();
  runUntil(4000);
  press("Space", " ");
  ASSERT_EQ(g.form().Gauge1.value(), 1);
  const std::size_t sounds = page.sounds.size();
  EXPECT_FALSE(g.keyDown("Tab", "Tab", 0)) << "the browser moves the focus";
  g.keyUp("Tab", "Tab");
  EXPECT_FALSE(g.keyDown("Tab", "Tab", platform::web::kShift));
  // Shift+Tab back into the game: its releases come here, their downs did not.
  g.keyUp("Tab", "Tab");
  g.keyUp("ShiftLeft", "Shift");
  // Enter on a page's button that gives the game the focus.
  g.keyUp("Enter", "Enter");
  EXPECT_EQ(g.form().Gauge1.value(), 1);
  EXPECT_TRUE(g.form().Gauge1.visible()) << "no jump";
  EXPECT_EQ(page.sounds.size(), sounds);
  // A key that went down here still counts when let go.
  press("Space", " ");
  EXPECT_EQ(g.form().Gauge1.value(), 2);
  press("ShiftLeft", "Shift", platform::web::kShift);
  EXPECT_EQ(g.form().Gauge1.value(), 3);
  press("KeyJ", "j");
  EXPECT_FALSE(g.form().Gauge1.visible());
}

}  // namespace

// The picture the page shows before the game has loaded (firstframe, played
// on the null platform) is the frame the page's game shows first, pixel for
// pixel, with the game's own pictures and with the test's; and there is none
// where start-up opens a box, which the page would show over it.
std::vector<std::uint8_t> rgbaOf(const scene::Framebuffer& frame) {
  std::vector<std::uint8_t> rgba;
  for (scene::Colour c : frame.pixels()) {
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                             static_cast<std::uint8_t>(c), 255});
  }
  return rgba;
}

TEST_F(WebGameTest, ThePictureOfTheFirstFrameIsTheFrameThePageShowsFirst) {
  writeFiles();
  std::vector<std::filesystem::path> folders{folder.path()};
#ifdef ROOFJUMP_ASSETS_DIR
  folders.emplace_back(ROOFJUMP_ASSETS_DIR);
#endif
  for (const std::filesystem::path& played : folders) {
    SCOPED_TRACE(played.string());
    const std::optional<scene::Framebuffer> picture = platform::null::firstFrame<TForm1>(played);
    ASSERT_TRUE(picture.has_value());
    WebGame shown(page, clock, played, "roofjump");
    shown.start();
    ASSERT_EQ(shown.frame(), WebGame::Frame::Shown);
    ASSERT_EQ(picture->width(), shown.width());
    ASSERT_EQ(picture->height(), shown.height());
    const std::span<const std::uint8_t> first = shown.rgba();
    const std::vector<std::uint8_t> drawn = rgbaOf(*picture);
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), first.begin(), first.end()));
    EXPECT_TRUE(page.boxes.empty());
  }
}

TEST_F(WebGameTest, ThereIsNoPictureOfTheFirstFrameWhereStartUpOpensABox) {
  for (const char* missing : {"ROOF.bmp", "LEG1.bmp"}) {
    SCOPED_TRACE(missing);
    writeFiles();
    folder.remove(missing);
    EXPECT_FALSE(platform::null::firstFrame<TForm1>(folder.path()).has_value());
    page.boxes.clear();
    WebGame shown(page, clock, folder.path(), "roofjump");
    shown.start();
    EXPECT_EQ(page.boxes.size(), 1U);
  }
}
