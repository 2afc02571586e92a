// The game's one sound channel on Windows: PlaySound from memory. Every play
// reads the file anew (found whatever its letter case) and checks it by the
// game's wave rules (bitmap/WaveFile.h); a new sound cuts off the one
// playing. A file that cannot be found or played, by those rules or for want
// of a codec for its format, sounds the system's default alert. With no sound
// device nothing is played and nothing is said.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/Sound.h"

namespace platform::win32 {

class WavePlayer final : public scene::SoundPlayer {
 public:
  // What was played, for --verbose and tests: the file's bytes as handed to
  // Windows, or empty for the alert.
  using Played = std::function<void(std::string_view name, const std::vector<std::uint8_t>&)>;

  explicit WavePlayer(std::filesystem::path folder, Played played = {});
  ~WavePlayer() override;
  WavePlayer(const WavePlayer&) = delete;
  WavePlayer& operator=(const WavePlayer&) = delete;

  void play(std::string_view fileName) override;

  // Whether a sound device is there ("waveOut" or "none").
  const std::string& driver() const { return driver_; }

 private:
  std::filesystem::path folder_;
  Played played_;
  std::string driver_;
  // The sound playing: PlaySound reads it from here until the next one.
  std::vector<std::uint8_t> playing_;
};

}  // namespace platform::win32
