// The sound seam: one channel, asynchronous.
#pragma once

#include <string_view>

namespace scene {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Starts playing the wave file `fileName` from the game's folder and returns
  // at once; a new sound cuts off the one playing. A file that cannot be found
  // or played raises nothing: an alert sound plays instead.
  virtual void play(std::string_view fileName) = 0;
};

}  // namespace scene
