// Which wave files the game plays on Windows, by the desktop's rules: a wave
// file with a format and some sound plays (cut-off sound as far as it goes);
// one that is not a wave file, has no sound, or would last over a minute
// gives the alert instead. Windows plays the sound from memory; what format
// it can play is its own to say.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::win32 {

// A sound longer than this is taken as unplayable, as on the other desktops.
inline constexpr int kMaxSoundSeconds = 60;

// `file` as a wave file Windows plays from memory: its format and its sound,
// the sound cut to what the file holds, the sizes in the headers made to
// match. Nothing when the alert plays instead.
std::optional<std::vector<std::uint8_t>> playableWave(std::span<const std::uint8_t> file);

}  // namespace platform::win32
