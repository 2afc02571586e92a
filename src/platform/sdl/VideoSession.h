// SDL's video for as long as the program runs. Failing to start it means
// there is no display to show a window on.
#pragma once

#include <string>

namespace platform::sdl {

class VideoSession {
 public:
  VideoSession();  // throws SdlError("SDL_Init: ...") when there is no display
  ~VideoSession();
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;

  // The video driver SDL chose ("x11", "wayland").
  std::string driver() const;
};

}  // namespace platform::sdl
