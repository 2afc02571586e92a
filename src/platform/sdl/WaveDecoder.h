// Wave files into samples the sound device plays: SDL reads a file the
// game's wave rules let play (bitmap/WaveFile.h: whole blocks, true sizes,
// no 64-bit floats) and converts it to the device's rate, sample format and
// channels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace platform::sdl {

// `playable`, a wave file as scene::playableWave makes it, in `device`'s
// format, into `samples`. False when it cannot be played here: a format SDL
// cannot read or convert, or a sound that comes to no whole frame at the
// device's rate.
bool decodeWave(std::span<const std::uint8_t> playable, const SDL_AudioSpec& device,
                std::vector<std::uint8_t>& samples);

}  // namespace platform::sdl
