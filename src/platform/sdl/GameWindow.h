// The game's window on the desktop: a fixed client area at a fixed place, its
// caption, no resizing, no maximise or minimise button, and the task-bar
// icon. It is made hidden; the loop shows it once start-up is over.
//
// On a small screen it moves just enough to be wholly on it; on a large one
// (a scale factor asked for, or the desktop's) it and its place are that many
// times larger, and every frame is shown scaled.
#pragma once

#include <SDL.h>

#include <string>
#include "bitmap/Picture.h"

#include "platform/sdl/SdlHandles.h"
#include "scene/Display.h"
#include "scene/Form.h"
#include "scene/Framebuffer.h"

namespace platform::sdl {

class GameWindow final : public scene::Display {
 public:
  // Throws SdlError when the window cannot be made. An empty icon leaves the
  // desktop's own. `scale` is the factor asked for on the command line, or 0
  // for the desktop's; either is capped to what the screen has room for
  // (scene::chooseWindowScale).
  GameWindow(const scene::WindowSpec& layout, const scene::Picture& icon, int scale = 0);

  Uint32 id() const { return id_; }
  SDL_Window* sdl() const { return window_.get(); }
  bool shown() const override { return shown_; }
  // The factor the window was made at.
  int scale() const { return scale_; }
  // Why that is not the factor asked for, for the player; empty when it is.
  const std::string& scaleNotice() const { return scaleNotice_; }
  // Where the client area is on screen, and its size.
  scene::Rect screenArea() const;
  void show() override;
  // The window has moved or changed size on screen: the window manager
  // framed it, or made it full-screen or back.
  void moved();
  // Puts a whole frame on the screen at once.
  void present(const scene::Framebuffer& frame) override;
  // How often the display shows a new picture, in Hz (60 when it won't say).
  int refreshRateHz() const;

 private:
  void sizeAndPlace(const scene::WindowSpec& layout, int scale);
  void keepOnScreen();
  void followFullScreen();

  WindowHandle window_;
  Uint32 id_ = 0;
  bool shown_ = false;
  int scale_ = 1;
  std::string scaleNotice_;
  int placements_ = 0;   // how often keepOnScreen() looked
  scene::Rect natural_;  // the client area's size out of full screen
  bool fullScreen_ = false;
};

}  // namespace platform::sdl
