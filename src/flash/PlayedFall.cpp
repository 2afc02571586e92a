// Playing the fall for the flash check, as the player would see it.
#include "flash/PlayedFall.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "game/Unit1.h"

namespace flash {

namespace {

using Game = platform::null::Headless<TForm1>;

constexpr std::int64_t kJumpMs = 4100;  // just after the walk ends at the edge
// Longer than any attempt takes: a hero who has not landed by then never will.
constexpr std::int64_t kGiveUpMs = 60'000;
constexpr std::int64_t kAfterLandingMs = 1000;

std::string figures(const char* kind, const scene::FlashFigures& f) {
  char line[200];
  std::snprintf(line, sizeof line,
                "%s %.1f flashes a second, over %.1f %% of a field (at most %.1f %% at once)", kind,
                f.flashesPerSecond(), f.flashingShare * 100, f.worstShare * 100);
  return line;
}

}  // namespace

int PlayedFall::changesInLastSecond() const {
  const scene::Time from = landedAt - std::chrono::seconds(1);
  return static_cast<int>(std::count_if(changes.begin(), changes.end(),
                                        [&](scene::Time t) { return t >= from && t < landedAt; }));
}

PlayedFall playFall(const std::filesystem::path& folder, platform::null::HeadlessPacing pacing,
                    bool reducedMotion) {
  Game game(pacing, folder, "roofjump");
  game.session.setReducedMotion(reducedMotion);
  PlayedFall fall;
  scene::FlashCheck check(game.form.window().clientWidth, game.form.window().clientHeight, {1, 2});
  game.display.watch = [&](const scene::Framebuffer& frame) {
    if (check.add(frame, game.clock.now())) {
      fall.changes.push_back(game.clock.now());
    }
  };
  game.create();
  if (const char* error = game.firstError()) {
    fall.firstError = error;
  }
  // A missing picture's box is closed as a player would, so that the window
  // shows.
  game.boxes.closeAll();
  game.advanceTo(kJumpMs);
  game.tap('j');
  bool falling = false;
  while (game.nowMs() < kGiveUpMs) {
    game.advance(1);
    const int countdown = game.form.ProgressBar1.position();
    falling = falling || countdown > 0;
    if (falling && countdown == 0) {
      fall.landedAt = game.clock.now();
      break;
    }
  }
  if (fall.landedAt == scene::Time(0)) {
    throw std::runtime_error("the hero did not land");
  }
  game.advance(kAfterLandingMs);
  if (fall.firstError.empty() && game.firstError() != nullptr) {
    fall.firstError = game.firstError();
  }
  fall.atX1 = check.result(1);
  fall.atX2 = check.result(2);
  return fall;
}

std::string describe(const scene::FlashResult& result) {
  return std::string(result.passes() ? "passes" : "fails") + ": " +
         figures("general", result.general) + "; " + figures("red", result.red);
}

}  // namespace flash
