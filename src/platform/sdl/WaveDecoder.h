// Wave files into samples the sound device plays: SDL reads the file (every
// kind of wave file it knows, cut-off data played as far as it goes) and
// converts it to the device's rate, sample format and channels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace platform::sdl {

// A sound longer than this, once converted, is taken as unplayable rather
// than held in memory: ten minutes, far beyond any sound of the game's.
inline constexpr int kMaxSoundSeconds = 600;

// The wave file held in `file`, in `device`'s format, into `samples`. False
// when it cannot be played: not a wave file SDL reads, a format it cannot
// convert, no sound in it at all (before or after conversion), or a sound
// longer than kMaxSoundSeconds.
bool decodeWave(std::span<const std::uint8_t> file, const SDL_AudioSpec& device,
                std::vector<std::uint8_t>& samples);

}  // namespace platform::sdl
