// Playing the game's sounds with PlaySound.
#include "platform/win32/WavePlayer.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <optional>
#include <utility>

#include "bitmap/Error.h"
#include "bitmap/FileNames.h"
#include "bitmap/GameFiles.h"
#include "platform/win32/WaveFile.h"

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
  std::optional<std::vector<std::uint8_t>> sound;
  try {
    const std::filesystem::path file = scene::resolveFileName(folder_, fileName);
    sound = playableWave(scene::readWholeFile(file, file));
  } catch (const scene::Error&) {
    // Missing or unreadable: the alert.
  }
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
    playing_.clear();  // a format Windows cannot play
  }
  PlaySoundW(reinterpret_cast<LPCWSTR>(SND_ALIAS_SYSTEMDEFAULT), nullptr,
             SND_ALIAS_ID | SND_ASYNC | SND_NODEFAULT);
}

}  // namespace platform::win32
