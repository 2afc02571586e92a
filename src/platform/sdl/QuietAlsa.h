// ALSA's own messages, silenced. With no sound card, SDL's ALSA driver makes
// alsa-lib print lines such as "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate)
// Unknown PCM default" on standard error before the player falls back to
// silence; the player says nothing of it, so neither does the library.
#pragma once

namespace platform::sdl {

// While one lives, alsa-lib's error lines go nowhere; the handler it found is
// put back when it goes. Lifetimes must nest (the player holds one). Built
// without alsa-lib it does nothing.
class QuietAlsa final {
 public:
  QuietAlsa();
  ~QuietAlsa();
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

 private:
  // alsa-lib's handler, kept as a plain function pointer so that its header
  // stays out of ours.
  using Handler = void (*)();
  Handler previous_ = nullptr;
};

}  // namespace platform::sdl
