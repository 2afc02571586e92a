// The game window.
#include "platform/sdl/GameWindow.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/sdl/DesktopScale.h"
#include "platform/sdl/FramePresenter.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/WindowHints.h"
#include "platform/sdl/WindowIcon.h"
#include "scene/PixelScale.h"
#include "scene/ScreenPlacement.h"

namespace platform::sdl {
namespace {

// The part of the window's screen that windows may cover (no panels, no
// docks); nothing when the desktop won't say.
std::optional<scene::Rect> usableArea(SDL_Window* window) {
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    return std::nullopt;
  }
  return scene::Rect{usable.x, usable.y, usable.w, usable.h};
}

}  // namespace

GameWindow::GameWindow(const scene::WindowSpec& layout, const scene::Picture& icon, int scale)
    : window_(SDL_CreateWindow(layout.caption.c_str(), layout.left, layout.top, layout.clientWidth,
                               layout.clientHeight, SDL_WINDOW_HIDDEN)) {
  if (!window_) {
    throw SdlError("SDL_CreateWindow");
  }
  id_ = SDL_GetWindowID(window_.get());
  SDL_SetWindowResizable(window_.get(), SDL_FALSE);
  askForCloseButtonOnly(window_.get());
  setWindowIcon(window_.get(), icon);
  sizeAndPlace(layout, scale);
}

void GameWindow::sizeAndPlace(const scene::WindowSpec& layout, int scale) {
  const std::optional<scene::Rect> usable = usableArea(window_.get());
  // Any factor only as far as the whole window fits the screen.
  scene::WindowScale chosen =
      scene::chooseWindowScale(scale, scale > 0 ? 1 : desktopScale(window_.get()),
                               layout.clientWidth, layout.clientHeight, usable);
  scale_ = chosen.scale;
  scaleNotice_ = std::move(chosen.notice);
  const scene::Rect wanted{layout.left * scale_, layout.top * scale_, layout.clientWidth * scale_,
                           layout.clientHeight * scale_};
  // The frame's size is known only once the window manager has framed the
  // window: this places the client area, show() places the frame.
  const scene::ScreenPoint at = usable ? scene::placeOnScreen(wanted, {}, *usable)
                                       : scene::ScreenPoint{wanted.left, wanted.top};
  natural_ = wanted;
  if (scale_ != 1) {
    SDL_SetWindowSize(window_.get(), wanted.width, wanted.height);
  }
  if (at != scene::ScreenPoint{layout.left, layout.top}) {
    SDL_SetWindowPosition(window_.get(), at.x, at.y);
  }
}

void GameWindow::keepOnScreen() {
  ++placements_;
  scene::FrameBorders borders;
  if (SDL_GetWindowBordersSize(window_.get(), &borders.top, &borders.left, &borders.bottom,
                               &borders.right) != 0) {
    return;  // no frame the desktop tells of: the client area is already in place
  }
  const std::optional<scene::Rect> usable = usableArea(window_.get());
  if (!usable) {
    return;
  }
  const scene::Rect area = screenArea();
  const scene::ScreenPoint at = scene::placeOnScreen(area, borders, *usable);
  if (at != scene::ScreenPoint{area.left, area.top}) {
    SDL_SetWindowPosition(window_.get(), at.x, at.y);
  }
}

scene::Rect GameWindow::screenArea() const {
  scene::Rect area;
  SDL_GetWindowPosition(window_.get(), &area.left, &area.top);
  SDL_GetWindowSize(window_.get(), &area.width, &area.height);
  return area;
}

void GameWindow::show() {
  SDL_ShowWindow(window_.get());
  // The window manager tells the frame's size as it frames the window; SDL
  // reads it from the events that came with the window's mapping.
  SDL_PumpEvents();
  keepOnScreen();
  // Without a window manager nobody else gives it the keyboard (after a box
  // at start-up, nobody has it).
  takeKeyboard(window_.get());
  shown_ = true;
}

void GameWindow::moved() {
  // The first move after showing is the window manager framing the window:
  // if the frame was not known before, it is now. Later moves are the
  // player's, and the window stays wherever the player puts it.
  if (shown_ && placements_ == 1) {
    keepOnScreen();
  }
  followFullScreen();
}

void GameWindow::followFullScreen() {
  const bool full = isFullScreen(window_.get());
  if (full == fullScreen_) {
    return;
  }
  fullScreen_ = full;
  if (full) {
    // A fixed size would keep the window at its own size in the screen's
    // corner: full screen takes any size, and the frame is scaled to it.
    SDL_SetWindowResizable(window_.get(), SDL_TRUE);
  } else {
    SDL_SetWindowSize(window_.get(), natural_.width, natural_.height);
    SDL_SetWindowResizable(window_.get(), SDL_FALSE);
  }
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
