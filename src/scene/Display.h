// Where the game window's frames go: the one thing of its window the game's
// turn (GameSession::turn) asks of a platform. The desktop's window, the
// Windows window and the null platform's kept frames each are one.
#pragma once

#include "scene/Framebuffer.h"

namespace scene {

class Display {
 public:
  virtual ~Display() = default;

  // Whether the window is on screen.
  virtual bool shown() const = 0;
  // Puts it on screen; it stays there.
  virtual void show() = 0;
  // Puts a whole frame (the window's client area) on screen at once.
  virtual void present(const Framebuffer& frame) = 0;
};

}  // namespace scene
