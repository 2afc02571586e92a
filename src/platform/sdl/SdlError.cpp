// Failed SDL calls, named.
#include "platform/sdl/SdlError.h"

#include <SDL.h>

namespace platform::sdl {

SdlError::SdlError(std::string_view call)
    : std::runtime_error(std::string(call) + ": " + SDL_GetError()) {}

}  // namespace platform::sdl
