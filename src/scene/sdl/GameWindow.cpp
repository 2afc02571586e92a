// The game window.
#include "scene/sdl/GameWindow.h"

#include "scene/sdl/FramePresenter.h"
#include "scene/sdl/SdlError.h"
#include "scene/sdl/WindowHints.h"

namespace scene::sdl {

// The window is created hidden, and a failure throws before any later step; its id is kept so that
// id() need not ask SDL.
GameWindow::GameWindow(const WindowSpec& layout, const Picture& icon)
    : window_(SDL_CreateWindow(layout.caption.c_str(), layout.left, layout.top, layout.clientWidth,
                               layout.clientHeight, SDL_WINDOW_HIDDEN)) {
  if (!window_) {
    throw SdlError("SDL_CreateWindow");
  }
  id_ = SDL_GetWindowID(window_.get());
  SDL_SetWindowResizable(window_.get(), SDL_FALSE);
  askForCloseButtonOnly(window_.get());
  if (!icon.empty()) {
    // The surface is freed at the end of this block.
    SurfaceHandle surface = surfaceWithKeyColour(icon);
    SDL_SetWindowIcon(window_.get(), surface.get());
  }
}

void GameWindow::show() {
  SDL_ShowWindow(window_.get());
  // It is raised so that it comes to the front when shown; shown_ is what shown() reports.
  SDL_RaiseWindow(window_.get());
  shown_ = true;
}

void GameWindow::present(const Framebuffer& frame) {
  presentFrame(window_.get(), frame);
}

int GameWindow::refreshRateHz() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  // It falls back to 60 when the window has no display index, the mode query fails or the rate is
  // reported as 0.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 60;
}

}  // namespace scene::sdl
