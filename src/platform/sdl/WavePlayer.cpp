// One channel of wave sound over SDL audio.
#include "platform/sdl/WavePlayer.h"

#include <cmath>
#include <numbers>

#include "bitmap/WaveFile.h"
#include "platform/sdl/WaveDecoder.h"

namespace platform::sdl {

namespace {

constexpr int kRate = 44100;
constexpr Uint8 kChannels = 2;

// A short two-note chime, fading out: what plays when a sound can't.
std::vector<std::uint8_t> makeAlert(int rate, int channels) {
  // 18 hundredths of a second of sound, 7938 frames at 44100 Hz, each frame holding one signed
  // 16-bit sample per channel.
  const int frames = rate * 18 / 100;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frames) * channels * sizeof(Sint16));
  auto* samples = reinterpret_cast<Sint16*>(bytes.data());
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The first third of the frames is the higher note: at 44100 Hz, frames 0 to 2645 sound 880
    // Hz, about 0.06 s, and the rest sound 660 Hz.
    const double pitch = i < frames / 3 ? 880.0 : 660.0;
    // Decays with time rather than frame count, so the chime fades alike at any rate: by the end,
    // t = 0.18, the factor is exp(-2.52), about 0.08 of full.
    const double fade = std::exp(-t * 14.0);
    const auto value =
        static_cast<Sint16>(9000.0 * fade * std::sin(2.0 * std::numbers::pi * pitch * t));
    for (int c = 0; c < channels; ++c) {
      // Frames are interleaved, so every channel of frame i gets the same value.
      samples[static_cast<std::size_t>(i) * channels + c] = value;
    }
  }
  return bytes;
}

}  // namespace

WavePlayer::WavePlayer(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (!openDevice()) {
    // No sound here (no card, no server): carry on silently.
    if (subsystemStarted_) {
      // The failed attempt left audio started on the driver that failed; quitting it lets the next
      // start choose a driver again under the dummy hint.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      subsystemStarted_ = false;
    }
    // Override priority beats the user's SDL_AUDIODRIVER; the hint is reset right after so it does
    // not outlive this one attempt.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Its result is not checked: if even the dummy driver fails, device_ stays 0 and play does
    // nothing.
    openDevice();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  // format_ is still all zero when no device opened, so the alert is made at 44100 Hz in stereo.
  alert_ = makeAlert(format_.freq > 0 ? format_.freq : kRate,
                     format_.channels > 0 ? format_.channels : 2);
}

WavePlayer::~WavePlayer() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
  }
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool WavePlayer::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return false;
  }
  subsystemStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = kChannels;
  wanted.samples = 1024;
  // No changes allowed: SDL converts to the hardware, we convert to this.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &format_, 0);
  if (device_ == 0) {
    return false;
  }
  if (const char* name = SDL_GetCurrentAudioDriver()) {
    driver_ = name;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

std::optional<std::vector<std::uint8_t>> WavePlayer::load(std::string_view fileName) const {
  const auto playable = scene::loadPlayableWave(folder_, fileName);
  std::vector<std::uint8_t> samples;
  if (!playable || !decodeWave(*playable, format_, samples)) {
    return std::nullopt;
  }
  return samples;
}

void WavePlayer::queue(const std::vector<std::uint8_t>& samples) {
  // Dropping what is still queued is what makes a new sound cut off the old one.
  SDL_ClearQueuedAudio(device_);
  if (!samples.empty()) {
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size()));
  }
}

void WavePlayer::play(std::string_view fileName) {
  if (device_ == 0) {
    return;
  }
  const auto sound = load(fileName);
  queue(sound ? *sound : alert_);
}

}  // namespace platform::sdl
