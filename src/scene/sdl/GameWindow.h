// The game's window on the desktop: a fixed client area at a fixed place, its
// caption, no resizing, no maximise or minimise button, and the task-bar
// icon. It is made hidden; the loop shows it once start-up is over.
#pragma once

#include <SDL.h>

#include "scene/Form.h"
#include "scene/Framebuffer.h"
#include "scene/Picture.h"
#include "scene/sdl/SdlHandles.h"

namespace scene::sdl {

class GameWindow {
 public:
  // Throws SdlError when the window cannot be made. An empty icon leaves the
  // desktop's own.
  GameWindow(const WindowSpec& layout, const Picture& icon);

  Uint32 id() const { return id_; }
  SDL_Window* sdl() const { return window_.get(); }
  bool shown() const { return shown_; }
  void show();
  // Puts a whole frame on the screen at once.
  void present(const Framebuffer& frame);
  // How often the display shows a new picture, in Hz (60 when it won't say).
  int refreshRateHz() const;

 private:
  WindowHandle window_;
  Uint32 id_ = 0;
  bool shown_ = false;
};

}  // namespace scene::sdl
