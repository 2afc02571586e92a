// A day of play on the virtual clock: a random player types and lets go of
// keys at random moments, picture files vanish, break and come back, error
// boxes pile up and are closed now and then. After every key, every file
// change and every tick the game must still be in a state its rules can
// produce, no error may be anything but a picture that could not be read, and
// the heap must not grow over the day.
//
// ROOFJUMP_SOAK_HOURS sets the game time (default 24), ROOFJUMP_SOAK_SEED the
// player (default 1). The same seed plays the same day.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "BmpBuilder.h"
#include "Harness.h"
#include "LiveHeap.h"
#include "game/Unit1.h"

namespace {

using testing_support::Harness;

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

std::int64_t envOr(const char* name, std::int64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoll(value) : fallback;
}

// ---------------------------------------------------------------------------
// The rules the state must keep.

struct Point {
  int left;
  int top;
};

// Where the body can stand. The walk and every step of the parked walk move it
// 35 right and bob it 10 up, then back down, and so on: the legs start 40
// apart, and each step moves the leg behind 70 forward, so their gap is always
// 40 or -30 and the steps alternate strictly (the jump rows put the legs 40
// apart again). So the body stands k steps (k >= 0) from one of these points,
// at (left + 35 k, top) for even k and (left + 35 k, top - 10) for odd k:
// - its start (-100, 104), where start-up, the restart and the end of the jump
//   put it; the walk's eight steps and the parked walk's extra ones go on
//   from there;
// - every point of the jump arc, where the parked walk may catch it.
constexpr std::array<Point, 8> kStepBases{{
    {-100, 104},
    {180, 112},
    {228, 48},
    {284, 24},
    {340, 80},
    {380, 160},
    {420, 240},
    {460, 320},
}};

bool bodyPlaceAllowed(int left, int top) {
  return std::any_of(kStepBases.begin(), kStepBases.end(), [&](const Point& base) {
    const int dx = left - base.left;
    if (dx < 0 || dx % 35 != 0) {
      return false;
    }
    const int steps = dx / 35;
    return top == base.top - (steps % 2 == 1 ? 10 : 0);
  });
}

// The legs' tops: the walk never changes them; the jump puts them 144 below
// the body's new place.
bool legTopAllowed(int top) {
  static const std::set<int> kTops{248, 192, 168, 224, 304, 384, 464};
  return kTops.count(top) == 1;
}

bool intervalAllowed(int timer, std::uint32_t ms) {
  static const std::array<std::set<std::uint32_t>, 6> kIntervals{{
      {500, TForm1::kWalkParkedMs},
      {250, TForm1::kParkedMs},
      {250, TForm1::kParkedMs},
      {300, 200, 100, 50, 25, 5, TForm1::kParkedMs},
      {2000, TForm1::kParkedMs},
      {1000, TForm1::kParkedMs},
  }};
  return kIntervals[timer].count(ms) == 1;
}

bool scoreCaptionAllowed(const std::string& caption) {
  if (caption == "0") {
    return true;
  }
  if (caption.size() != 3 ||
      !std::all_of(caption.begin(), caption.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  return std::stoi(caption) <= 100;
}

// What an error box may say: only a picture that could not be read.
bool boxTextAllowed(const std::string& text) {
  return text == "Stream read error." || text == "Bitmap image is not valid." ||
         text.rfind("Cannot open file \"", 0) == 0;
}

// Every rule the state keeps; the first one broken, or nothing.
std::optional<std::string> brokenRule(const TForm1& f) {
  const int power = f.Gauge1.value();
  if (power < 0 || power > 100) {
    return "power " + std::to_string(power);
  }
  if (f.ProgressBar1.position() < 0 || f.ProgressBar1.position() > 60) {
    return "fall countdown " + std::to_string(f.ProgressBar1.position());
  }
  if (f.ProgressBar2.position() < 0 || f.ProgressBar2.position() > 3) {
    return "restart countdown " + std::to_string(f.ProgressBar2.position());
  }
  if (f.Label3.caption() != "1" && f.Label3.caption() != "2") {
    return "wall frame \"" + f.Label3.caption() + "\"";
  }
  if (f.Label1.caption() != "SPACE" && f.Label1.caption().size() != 1) {
    return "last typed \"" + f.Label1.caption() + "\"";
  }
  if (!scoreCaptionAllowed(f.Label4.caption())) {
    return "score \"" + f.Label4.caption() + "\"";
  }
  if (!bodyPlaceAllowed(f.Image3.left(), f.Image3.top())) {
    return "body at (" + std::to_string(f.Image3.left()) + ", " + std::to_string(f.Image3.top()) +
           ")";
  }
  const int legGap = f.Image1.left() - f.Image2.left();
  if (legGap != 40 && legGap != -30) {
    return "legs " + std::to_string(legGap) + " apart";
  }
  if (f.Image1.top() != f.Image2.top() || !legTopAllowed(f.Image1.top())) {
    return "legs' tops " + std::to_string(f.Image1.top()) + ", " + std::to_string(f.Image2.top());
  }
  const std::array<const scene::Timer*, 6> timers{&f.Timer1, &f.Timer2, &f.Timer3,
                                                  &f.Timer4, &f.Timer5, &f.Timer6};
  for (int k = 0; k < 6; ++k) {
    if (!intervalAllowed(k, timers[k]->interval())) {
      return "Timer" + std::to_string(k + 1) + " at " + std::to_string(timers[k]->interval());
    }
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// The player and the files.

constexpr std::array<std::string_view, 9> kPictureNames{"ROOF.bmp",   "WALL1.bmp", "WALL2.bmp",
                                                        "STREET.bmp", "LEG1.bmp",  "LEG2.bmp",
                                                        "BORIM.bmp",  "SPACE.bmp", "JUMP.bmp"};

std::string lowerCase(std::string_view name) {
  std::string s(name);
  std::transform(s.begin(), s.end(), s.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return s;
}

struct Figures {
  std::int64_t tickInstants = 0;
  std::int64_t keyEvents = 0;
  std::int64_t fileChanges = 0;
  std::int64_t boxesClosed = 0;
  std::int64_t errorBoxes = 0;
  std::int64_t landings = 0;
  std::int64_t parkedWalkSteps = 0;
  std::int64_t frames = 0;
  soak::HeapUse heapAtBaseline;
  soak::HeapUse baselinePeak;
  soak::HeapUse latePeak;
  soak::HeapUse heapAtEnd;
};

class Soak {
 public:
  Soak(std::int64_t durationMs, std::uint64_t seed) : durationMs_(durationMs), rng_(seed) {
    for (std::size_t k = 0; k < kPictureNames.size(); ++k) {
      good_[k] = bmptest::solidBitmap(scene::rgb(static_cast<std::uint8_t>(20 * k), 90, 200),
                                      4 + int(k), 3 + int(k % 4));
      writtenAs_[k] = std::string(kPictureNames[k]);
      h_.folder.write(writtenAs_[k], good_[k]);
      restoreAt_[k] = kNever;
    }
    h_.create();
    check("start-up");
  }

  Figures run() {
    std::int64_t nextKey = 0;
    std::int64_t nextBreak = between(30 * kSecond, 5 * kMinute);
    std::int64_t nextClose = kNever;
    std::int64_t nextFrame = kMinute;
    while (true) {
      const std::int64_t nextRestore = *std::min_element(restoreAt_.begin(), restoreAt_.end());
      const std::int64_t next =
          std::min({nextKey, nextBreak, nextRestore, nextClose, nextFrame, durationMs_});
      advanceChecking(next);
      if (next == durationMs_) {
        break;
      }
      if (next == nextKey) {
        playerActs();
        nextKey = next + playerPause();
      } else if (next == nextBreak) {
        breakAFile(next);
        nextBreak = next + between(2 * kMinute, 15 * kMinute);
      } else if (next == nextRestore) {
        restoreFiles(next);
      } else if (next == nextClose) {
        f_.boxesClosed += static_cast<std::int64_t>(h_.boxes.openBoxes().size());
        h_.boxes.closeAll();
        h_.boxes.forgetClosed();  // the fake would otherwise hold every box of the day
        nextClose = kNever;
      } else {
        // Draw now and then: positions far off the window must draw safely too.
        const scene::Framebuffer frame = h_.frame();
        ++f_.frames;
        nextFrame = next + kMinute;
      }
      // The player gets round to closing the boxes, sooner or later.
      if (h_.boxes.anyOpen() && nextClose == kNever) {
        nextClose = next + between(200, 40 * kSecond);
      }
      check("event");
    }
    f_.heapAtEnd = soak::liveHeap();
    return f_;
  }

 private:
  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng_);
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  // Time to the player's next key: mostly quick taps, now and then a rest,
  // rarely a long absence (long enough for parked timers to fire).
  std::int64_t playerPause() {
    if (chance(0.00002)) {
      return between(10 * kMinute, 70 * kMinute);
    }
    if (chance(0.002)) {
      return between(2 * kSecond, 60 * kSecond);
    }
    return between(15, 250);
  }

  void playerActs() {
    ++f_.keyEvents;
    const int roll = static_cast<int>(between(0, 99));
    if (roll < 45) {
      h_.type(' ');
    } else if (roll < 52) {
      // Any other character: letters, digits, enter, escape, backspace, control codes.
      static constexpr std::string_view kOthers = "jJx7\r\x1b\b\x01\x1a~.";
      h_.type(kOthers[static_cast<std::size_t>(between(0, kOthers.size() - 1))]);
    } else {
      h_.release();  // of the key typed, or of a key that types nothing
    }
  }

  // A picture file vanishes or breaks, for a while.
  void breakAFile(std::int64_t now) {
    ++f_.fileChanges;
    const auto k = static_cast<std::size_t>(between(0, kPictureNames.size() - 1));
    if (restoreAt_[k] != kNever) {
      return;  // already broken
    }
    restoreAt_[k] = now + between(kSecond, 5 * kMinute);
    h_.folder.remove(writtenAs_[k]);
    std::vector<std::uint8_t> bytes = good_[k];
    switch (between(0, 3)) {
      case 0:
        return;  // gone
      case 1:
        bytes[0] = 'X';  // not a bitmap
        break;
      case 2:
        bytes.resize(static_cast<std::size_t>(between(1, 40)));  // cut short
        break;
      default:
        bytes.clear();  // empty: an empty picture
        break;
    }
    h_.folder.write(writtenAs_[k], bytes);
  }

  // A broken file comes back, sometimes with its name in another letter case.
  void restoreFiles(std::int64_t now) {
    for (std::size_t k = 0; k < kPictureNames.size(); ++k) {
      if (restoreAt_[k] > now) {
        continue;
      }
      ++f_.fileChanges;
      restoreAt_[k] = kNever;
      h_.folder.remove(writtenAs_[k]);
      writtenAs_[k] = chance(0.2) ? lowerCase(kPictureNames[k]) : std::string(kPictureNames[k]);
      h_.folder.write(writtenAs_[k], good_[k]);
    }
  }

  // Hands out every tick up to `targetMs`, checking after each instant.
  void advanceChecking(std::int64_t targetMs) {
    const scene::Time target{std::chrono::milliseconds(targetMs)};
    while (auto due = h_.loop.nextTick()) {
      if (*due > target) {
        break;
      }
      h_.clock.set(std::max(*due, h_.clock.now()));
      if (h_.form.Timer1.interval() == TForm1::kWalkParkedMs && h_.form.Timer1.due() <= *due) {
        ++f_.parkedWalkSteps;
      }
      h_.loop.runDueTicks(h_.clock.now());
      ++f_.tickInstants;
      check("tick");
    }
    h_.clock.set(std::max(target, h_.clock.now()));
  }

  void check(const char* after) {
    if (auto broken = brokenRule(h_.form)) {
      FAIL() << "after a " << after << " at " << h_.nowMs() << " ms: " << *broken;
    }
    for (const std::string& text : h_.boxes.texts) {
      ASSERT_TRUE(boxTextAllowed(text)) << "at " << h_.nowMs() << " ms an error box says: " << text;
    }
    f_.errorBoxes += static_cast<std::int64_t>(h_.boxes.texts.size());
    f_.landings += std::count(h_.sound.played.begin(), h_.sound.played.end(), "DEATH.WAV");
    // The recording fakes would otherwise hold the whole day.
    if (h_.boxes.texts.size() + h_.sound.played.size() > 64) {
      std::vector<std::string>().swap(h_.boxes.texts);
      std::vector<std::string>().swap(h_.sound.played);
    } else {
      h_.boxes.texts.clear();
      h_.sound.played.clear();
    }
    watchHeap();
  }

  // The heap's peak over the second twelfth of the run (hour 2 of a day) is
  // the baseline; the last twelfth must not go past it. Open error boxes are
  // what the player has not closed yet, not growth: the heap is looked at
  // when none is open.
  void watchHeap() {
    if (h_.boxes.anyOpen()) {
      return;
    }
    const std::int64_t now = h_.nowMs();
    const soak::HeapUse use = soak::liveHeap();
    auto peak = [](soak::HeapUse& p, const soak::HeapUse& u) {
      p.bytes = std::max(p.bytes, u.bytes);
      p.blocks = std::max(p.blocks, u.blocks);
    };
    if (now >= durationMs_ / 12 && now < durationMs_ / 6) {
      if (f_.heapAtBaseline.blocks == 0) {
        f_.heapAtBaseline = use;
      }
      peak(f_.baselinePeak, use);
    } else if (now >= durationMs_ - durationMs_ / 12) {
      peak(f_.latePeak, use);
    }
  }

  std::int64_t durationMs_;
  std::mt19937_64 rng_;
  Harness<TForm1> h_;
  std::array<std::vector<std::uint8_t>, kPictureNames.size()> good_;
  std::array<std::string, kPictureNames.size()> writtenAs_;
  std::array<std::int64_t, kPictureNames.size()> restoreAt_;
  Figures f_;
};

TEST(Soak, ADayOfRandomPlayKeepsTheRulesAndTheHeap) {
  const std::int64_t hours = envOr("ROOFJUMP_SOAK_HOURS", 24);
  const auto seed = static_cast<std::uint64_t>(envOr("ROOFJUMP_SOAK_SEED", 1));
  Soak soak(hours * kHour, seed);
  const Figures f = soak.run();
  if (HasFatalFailure() || HasNonfatalFailure()) {
    return;
  }
  std::cout << "game time " << hours << " h, seed " << seed << ": " << f.tickInstants
            << " tick instants, " << f.keyEvents << " key events, " << f.fileChanges
            << " file changes, " << f.errorBoxes << " error boxes (" << f.boxesClosed
            << " closed), " << f.landings << " landings, " << f.parkedWalkSteps
            << " parked walk steps, " << f.frames << " frames\n"
            << "live heap: baseline " << f.heapAtBaseline.bytes << " B in "
            << f.heapAtBaseline.blocks << " blocks (peak " << f.baselinePeak.bytes << " B, "
            << f.baselinePeak.blocks << "), last twelfth peak " << f.latePeak.bytes << " B in "
            << f.latePeak.blocks << ", end " << f.heapAtEnd.bytes << " B in " << f.heapAtEnd.blocks
            << "\n";
  // Something happened: the player played whole attempts, files broke, boxes opened.
  EXPECT_GT(f.landings, hours * 30);
  EXPECT_GT(f.errorBoxes, 0);
  // The heap holds what the game shows, whatever the hour: a few kilobytes of
  // slack cover which picture each element holds and the fakes' buffers.
  constexpr std::size_t kSlackBytes = 16 * 1024;
  EXPECT_LE(f.latePeak.bytes, f.baselinePeak.bytes + kSlackBytes);
  EXPECT_LE(f.latePeak.blocks, f.baselinePeak.blocks + 64);
}

}  // namespace
