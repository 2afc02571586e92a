// Playing the game's sounds with PlaySound.
#include "platform/win32/WavePlayer.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <optional>
#include <utility>

#include "bitmap/WaveFile.h"

namespace platform::win32 {

WavePlayer::WavePlayer(std::filesystem::path folder, Played played)
    : folder_(std::move(folder)),
      played_(std::move(played)),
      driver_(waveOutGetNumDevs() > 0 ? "waveOut" : "none") {}

WavePlayer::~WavePlayer() {
  if (driver_ != "none") {
    PlaySoundW(nullptr, nullptr, 0);  // stops it before its bytes go
  }
}

void WavePlayer::play(std::string_view fileName) {
  std::optional<std::vector<std::uint8_t>> sound = scene::loadPlayableWave(folder_, fileName);
  if (played_) {
    played_(fileName, sound ? *sound : std::vector<std::uint8_t>{});
  }
  if (driver_ == "none") {
    return;
  }
  // Stop the one playing before its bytes are replaced.
  PlaySoundW(nullptr, nullptr, 0);
  playing_.clear();
  if (sound) {
    playing_ = std::move(*sound);
    if (PlaySoundW(reinterpret_cast<LPCWSTR>(playing_.data()), nullptr,
                   SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE) {
      return;
    }
    playing_.clear();  // a format Windows has no codec for
  }
  PlaySoundW(reinterpret_cast<LPCWSTR>(SND_ALIAS_SYSTEMDEFAULT), nullptr,
             SND_ALIAS_ID | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace platform::win32
