// A whole attempt played headless on the virtual clock, in a folder of the
// game's pictures, to the landing and a second after it, with every frame the
// display shows put through the flash check at the time it is shown, at ×1
// and ×2.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/null/Headless.h"
#include "scene/Clock.h"
#include "scene/FlashCheck.h"

namespace flash {

struct PlayedFall {
  scene::FlashResult atX1;
  scene::FlashResult atX2;
  // When each frame that differs from the one before it was shown.
  std::vector<scene::Time> changes;
  // When the hero landed; the run went on for a second more.
  scene::Time landedAt{0};
  // The first message the game showed in a box (closed, as a player would),
  // or empty.
  std::string firstError;

  // Frames that differ from the one before, shown in the second before the
  // landing.
  int changesInLastSecond() const;
};

// The attempt in `folder`: the walk, a jump at once from the roof's edge, the
// arc, the fall and the landing, its frames paced by `pacing`, with reduced
// motion when `reducedMotion` (scene::GameSession::setReducedMotion). Fails (a
// std::runtime_error) only when the hero does not land.
PlayedFall playFall(const std::filesystem::path& folder, platform::null::HeadlessPacing pacing,
                    bool reducedMotion = false);

// The figures in a line: "passes" or "fails"; then, general and red, the
// flashes a second (of a field, where they cover a quarter of it or more),
// the share of a field that kept flashing more than three times a second, and
// the largest share that changed at once (a single change, too).
std::string describe(const scene::FlashResult& result);

}  // namespace flash
