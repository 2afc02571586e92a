// Wave files into the device's samples.
#include "platform/sdl/WaveDecoder.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace platform::sdl {

namespace {

struct WavFree {
  void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

std::uint64_t frameBytes(const SDL_AudioSpec& spec) {
  return static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
}

}  // namespace

bool decodeWave(std::span<const std::uint8_t> playable, const SDL_AudioSpec& device,
                std::vector<std::uint8_t>& samples) {
  if (playable.empty() || playable.size() > static_cast<std::size_t>(INT_MAX) || device.freq <= 0 ||
      frameBytes(device) == 0) {
    return false;
  }
  // Compressed sounds end in a whole block; where the file says how many
  // samples it holds (its fact chunk), the rest of the last block is not
  // played. SDL ignores that count unless told (SDL_WAVE_FACT_CHUNK in the
  // environment still has the last word). Told every time: SDL_Quit forgets.
  SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
  SDL_RWops* stream = SDL_RWFromConstMem(playable.data(), static_cast<int>(playable.size()));
  if (stream == nullptr) {
    return false;
  }
  SDL_AudioSpec source{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  // SDL closes the stream, whatever happens.
  if (SDL_LoadWAV_RW(stream, 1, &source, &raw, &length) == nullptr) {
    return false;
  }
  std::unique_ptr<Uint8, WavFree> wave(raw);
  // Its length the wave rules have checked; SDL may still make less of it.
  if (source.freq <= 0 || frameBytes(source) == 0 || length < frameBytes(source)) {
    return false;
  }

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, device.format,
                        device.channels, device.freq) < 0 ||
      cvt.len_mult <= 0) {
    return false;
  }
  // The conversion works in place, in a buffer big enough for every step;
  // SDL counts its bytes in an int.
  const std::uint64_t work =
      static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(cvt.len_mult);
  if (work > static_cast<std::uint64_t>(INT_MAX)) {
    return false;
  }
  samples.assign(static_cast<std::size_t>(work), 0);
  std::copy_n(wave.get(), length, samples.begin());
  wave.reset();
  cvt.buf = samples.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt < 0) {
    samples.clear();
    return false;
  }
  // Whole frames only; a sound of a few frames at a rate far above the
  // device's can come to none, and nothing to hear plays the alert.
  const std::size_t whole =
      static_cast<std::size_t>(cvt.len_cvt) / frameBytes(device) * frameBytes(device);
  samples.resize(whole);
  return !samples.empty();
}

}  // namespace platform::sdl
