// The game window.
#include "platform/sdl/GameWindow.h"

#include "platform/sdl/FramePresenter.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/WindowHints.h"
#include "platform/sdl/WindowIcon.h"

namespace platform::sdl {

GameWindow::GameWindow(const scene::WindowSpec& layout, const scene::Picture& icon)
    : window_(SDL_CreateWindow(layout.caption.c_str(), layout.left, layout.top, layout.clientWidth,
                               layout.clientHeight, SDL_WINDOW_HIDDEN)) {
  if (!window_) {
    throw SdlError("SDL_CreateWindow");
  }
  id_ = SDL_GetWindowID(window_.get());
  SDL_SetWindowResizable(window_.get(), SDL_FALSE);
  askForCloseButtonOnly(window_.get());
  setWindowIcon(window_.get(), icon);
}

void GameWindow::show() {
  SDL_ShowWindow(window_.get());
  SDL_RaiseWindow(window_.get());
  // Without a window manager nobody else gives it the keyboard (after a box
  // at start-up, nobody has it).
  SDL_SetWindowInputFocus(window_.get());
  shown_ = true;
}

void GameWindow::present(const scene::Framebuffer& frame) {
  presentFrame(window_.get(), frame);
}

int GameWindow::refreshRateHz() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 60;
}

}  // namespace platform::sdl
