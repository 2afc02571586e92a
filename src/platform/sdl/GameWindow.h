// The game's window on the desktop: a fixed client area at a fixed place, its
// caption, no resizing, no maximise or minimise button, and the task-bar
// icon. It is made hidden; the loop shows it once start-up is over.
#pragma once

#include <SDL.h>

#include "platform/sdl/SdlHandles.h"
#include "scene/Form.h"
#include "scene/Framebuffer.h"
#include "scene/Picture.h"

namespace platform::sdl {

class GameWindow {
 public:
  // Throws SdlError when the window cannot be made. An empty icon leaves the
  // desktop's own.
  GameWindow(const scene::WindowSpec& layout, const scene::Picture& icon);

  Uint32 id() const { return id_; }
  SDL_Window* sdl() const { return window_.get(); }
  bool shown() const { return shown_; }
  void show();
  // Puts a whole frame on the screen at once.
  void present(const scene::Framebuffer& frame);
  // How often the display shows a new picture, in Hz (60 when it won't say).
  int refreshRateHz() const;

 private:
  WindowHandle window_;
  Uint32 id_ = 0;
  bool shown_ = false;
};

}  // namespace platform::sdl
