// libFuzzer target for the sound path: a wave file read from memory and
// converted to the sound device's format, as the player does on every play.
// Every input must end in a sound the device can play (whole frames, no
// longer than the longest sound the game keeps) or in a refusal, after which
// the player sounds its built-in alert; anything else (a sanitizer report, a
// hang, runaway memory) is a finding.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/sdl/WaveDecoder.h"

namespace {

void check(bool ok) {
  if (!ok) {
    std::abort();
  }
}

// The device the player asks for, and gets, since it allows no changes.
SDL_AudioSpec device() {
  SDL_AudioSpec spec{};
  spec.freq = 44100;
  spec.format = AUDIO_S16SYS;
  spec.channels = 2;
  spec.samples = 1024;
  return spec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const SDL_AudioSpec spec = device();
  std::vector<std::uint8_t> samples;
  if (platform::sdl::decodeWave(std::span(data, size), spec, samples)) {
    const std::size_t frame = 2 * sizeof(Sint16);
    check(!samples.empty());
    check(samples.size() % frame == 0);
    // A little over the longest sound, for the resampler's rounding.
    check(samples.size() / frame <=
          static_cast<std::size_t>(platform::sdl::kMaxSoundSeconds + 1) * 44100);
  }
  return 0;
}
