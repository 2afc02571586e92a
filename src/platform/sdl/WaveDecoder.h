// Wave files into samples the sound device plays: SDL reads the file (every
// kind of wave file it knows, cut-off data played as far as it goes) and
// converts it to the device's rate, sample format and channels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace platform::sdl {

// A sound longer than this is taken as unplayable: a minute, far beyond any
// sound of the game's (the wind starts again every two seconds). Every play
// reads and converts the whole sound before it starts, and the conversion
// takes time in proportion to the sound's length, whatever its rate: ten
// minutes would hold the game up for seconds on every play.
inline constexpr int kMaxSoundSeconds = 60;

// The wave file held in `file`, in `device`'s format, into `samples`. False
// when it cannot be played: not a wave file SDL reads, a format it cannot
// convert, no sound in it at all (before or after conversion), or a sound
// longer than kMaxSoundSeconds.
bool decodeWave(std::span<const std::uint8_t> file, const SDL_AudioSpec& device,
                std::vector<std::uint8_t>& samples);

}  // namespace platform::sdl
