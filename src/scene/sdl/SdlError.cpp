// Failed SDL calls, named.
#include "scene/sdl/SdlError.h"

#include <SDL.h>

namespace scene::sdl {

SdlError::SdlError(std::string_view call)
    : std::runtime_error(std::string(call) + ": " + SDL_GetError()) {}

}  // namespace scene::sdl
