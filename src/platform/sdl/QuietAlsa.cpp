// Dropping alsa-lib's error lines.
#include "platform/sdl/QuietAlsa.h"

#ifdef ROOFJUMP_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace platform::sdl {

#ifdef ROOFJUMP_HAVE_ALSA

namespace {

// The handler has alsa-lib's type: printf-like, so variadic.
void dropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAlsa::QuietAlsa() : previous_(reinterpret_cast<Handler>(snd_lib_error)) {
  snd_lib_error_set_handler(dropMessage);
}

QuietAlsa::~QuietAlsa() {
  snd_lib_error_set_handler(reinterpret_cast<snd_lib_error_handler_t>(previous_));
}

#else

QuietAlsa::QuietAlsa() = default;
QuietAlsa::~QuietAlsa() = default;

#endif

}  // namespace platform::sdl
