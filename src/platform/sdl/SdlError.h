// What a failed SDL call throws: the call's name and SDL's own explanation.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::sdl {

class SdlError : public std::runtime_error {
 public:
  // "SDL_CreateWindow: <SDL_GetError()>", read at the moment of the failure.
  explicit SdlError(std::string_view call);
};

}  // namespace platform::sdl
