// The game's one sound channel: wave files played through one SDL audio
// device. Starting a sound throws away whatever is still queued, so a new
// sound cuts off the one playing. Every play reads the file again. A file
// that cannot be found or played sounds a short built-in alert instead.
//
// With no sound device (no card, no sound server) the player falls back to
// SDL's dummy driver and the game runs silently; it never fails to start for
// want of sound, and says nothing about it on the terminal: the sound
// library's own complaints are silenced while the player lives.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/QuietAlsa.h"
#include "scene/Sound.h"

namespace platform::sdl {

class WavePlayer final : public scene::SoundPlayer {
 public:
  // Sounds are read from `folder`, names matched without regard to case.
  explicit WavePlayer(std::filesystem::path folder);
  ~WavePlayer() override;
  WavePlayer(const WavePlayer&) = delete;
  WavePlayer& operator=(const WavePlayer&) = delete;

  void play(std::string_view fileName) override;

  // The audio driver in use ("pulseaudio", "alsa", "disk", "dummy"), or empty
  // when not even the dummy one would open.
  const std::string& driver() const { return driver_; }
  // The device's format, which every sound is converted to.
  const SDL_AudioSpec& format() const { return format_; }
  // The alert, as queued when a sound cannot be played.
  const std::vector<std::uint8_t>& alert() const { return alert_; }
  // What play(fileName) queues when the file can be played: its sound in the
  // device's format, read anew; nothing when the alert would play instead.
  std::optional<std::vector<std::uint8_t>> load(std::string_view fileName) const;

 private:
  bool openDevice();
  void queue(const std::vector<std::uint8_t>& samples);

  // First in, last out: quiet from the first probe to the device's closing.
  QuietAlsa quietAlsa_;
  std::filesystem::path folder_;
  bool subsystemStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec format_{};
  std::string driver_;
  std::vector<std::uint8_t> alert_;
};

}  // namespace platform::sdl
