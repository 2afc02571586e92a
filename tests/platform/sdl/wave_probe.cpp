// Plays wave files through the game's sound player as far as the queue and
// says what the device would get, one line a file:
//   NAME plays FRAMES RMS CROSSINGS   (left channel: root mean square and
//                                      sign changes, with a little hysteresis)
//   NAME alert                        (the file cannot be played)
// The first line is the device: "device RATE CHANNELS BITS". With no sound
// driver chosen it uses SDL's dummy one, so it runs anywhere.
//   wave_probe FOLDER NAME...
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/sdl/WavePlayer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: wave_probe FOLDER NAME...\n";
    return 2;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::sdl::WavePlayer player(argv[1]);
  const SDL_AudioSpec& device = player.format();
  if (player.driver().empty() || device.format != AUDIO_S16SYS) {
    std::cerr << "wave_probe: no 16-bit sound device\n";
    return 2;
  }
  std::cout << "device " << device.freq << ' ' << int{device.channels} << ' '
            << SDL_AUDIO_BITSIZE(device.format) << std::endl;
  for (int i = 2; i < argc; ++i) {
    // Flushed first, so that a crash shows which file it was.
    std::cout << argv[i] << std::flush;
    const auto sound = player.load(argv[i]);
    if (!sound) {
      std::cout << " alert" << std::endl;
      continue;
    }
    const std::size_t frame = sizeof(Sint16) * device.channels;
    const std::size_t frames = sound->size() / frame;
    double sum = 0;
    long crossings = 0;
    int sign = 0;
    for (std::size_t f = 0; f < frames; ++f) {
      Sint16 left = 0;
      std::memcpy(&left, sound->data() + f * frame, sizeof left);
      sum += static_cast<double>(left) * left;
      const int now = left > 300 ? 1 : left < -300 ? -1 : 0;
      if (now != 0 && sign != 0 && now != sign) {
        ++crossings;
      }
      if (now != 0) {
        sign = now;
      }
    }
    const double rms = frames == 0 ? 0.0 : std::sqrt(sum / static_cast<double>(frames));
    std::cout << " plays " << frames << ' ' << std::lround(rms) << ' ' << crossings
              << (sound->size() % frame == 0 ? "" : " ragged") << std::endl;
  }
  return 0;
}
