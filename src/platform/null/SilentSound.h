// Sound on the null platform: every request is accepted and nothing plays.
#pragma once

#include <string_view>

#include "scene/Sound.h"

namespace platform::null {

// Never opens the file either, so a missing sound is as silent as a present
// one, just as the game's own player raises nothing for it.
class SilentSound final : public scene::SoundPlayer {
 public:
  void play(std::string_view) override {}
};

}  // namespace platform::null
