// Error boxes as small SDL windows.
#include "platform/sdl/ErrorBoxWindows.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/sdl/FramePresenter.h"
#include "platform/sdl/KeyTranslator.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/WindowHints.h"
#include "platform/sdl/WindowIcon.h"
#include "scene/ErrorBoxLook.h"

namespace platform::sdl {

// The stack gets a look drawn with `text` and the area to centre boxes over; `focus` is kept only
// for keyboardAtGame.
ErrorBoxWindows::ErrorBoxWindows(const TtfText& text, scene::Rect over, SDL_Window* owner,
                                 const scene::Picture& icon, KeyboardFocus focus)
    : ErrorBoxStack(std::make_unique<scene::ErrorBoxLook>(text), over),
      owner_(owner),
      focus_(std::move(focus)) {
  // SDL 2.26 with libdecor on Wayland goes on passing configure events for a
  // destroyed window's frame to that window, and crashes on the next one. A
  // closed box there is hidden and kept for the next box instead.
  const char* driver = SDL_GetCurrentVideoDriver();
  // A null driver name, as before video starts, leaves closed windows to be destroyed.
  keepClosedWindows_ = driver != nullptr && std::string_view(driver) == "wayland";
  // An icon that cannot become a surface leaves ownerIcon_ empty, so the boxes fall back to the
  // desktop's icon rather than failing the constructor.
  if (!icon.empty()) {
    try {
      ownerIcon_ = surfaceWithKeyColour(icon);
    } catch (const SdlError&) {
      // The desktop's own icon will do.
    }
  }
}

ErrorBoxWindows::~ErrorBoxWindows() = default;

void ErrorBoxWindows::createWindow(const Box& box) {
  const scene::Rect at = box.place;
  WindowHandle window;
  // A new window starts hidden so that it can be made the owner's dialog before it appears; a
  // spare one is already hidden and keeps the icon and close-button hint it was made with, so only
  // its title, size and place change.
  if (spare_.empty()) {
    window = WindowHandle(SDL_CreateWindow(box.title.c_str(), at.left, at.top, at.width, at.height,
                                           SDL_WINDOW_HIDDEN));
    if (!window) {
      throw SdlError("SDL_CreateWindow");
    }
    askForCloseButtonOnly(window.get());
    if (ownerIcon_) {
      SDL_SetWindowIcon(window.get(), ownerIcon_.get());
    }
  } else {
    window = std::move(spare_.back());
    spare_.pop_back();
    SDL_SetWindowTitle(window.get(), box.title.c_str());
    SDL_SetWindowSize(window.get(), at.width, at.height);
    SDL_SetWindowPosition(window.get(), at.left, at.top);
  }
  SDL_Window* shown = window.get();
  // The window is recorded before it is shown, so boxOf can map its SDL id to the box for every
  // event that follows.
  windows_.push_back({box.id, std::move(window), SDL_GetWindowID(shown)});
  // Where the owner must be shown first (Wayland), a box opened while the
  // game window still waits behind it stands on its own.
  const bool dialog = makeDialogOf(shown, owner_);
  SDL_ShowWindow(shown);
  // When making it a dialog failed before showing, it is tried once more, but only if the game
  // window is up by now.
  if (!dialog && isShown(owner_)) {
    makeDialogOf(shown, owner_);
  }
}

void ErrorBoxWindows::paintWindow(const Box& box, bool resized) {
  SDL_Window* window = windowOf(box.id);
  // Only a frame whose size changed resizes the window; an exposure repaints at the current size.
  if (resized) {
    SDL_SetWindowSize(window, box.frame.width(), box.frame.height());
  }
  presentFrame(window, box.frame);
}

void ErrorBoxWindows::raiseWindow(const Box& box) {
  takeKeyboard(windowOf(box.id));
}

void ErrorBoxWindows::closeWindow(const Box& closed, const Box* next) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [&closed](const Window& w) { return w.box == closed.id; });
  // A box with no recorded window, such as one already closed, is ignored.
  if (it == windows_.end()) {
    return;
  }
  // The handle moves to spare_ before the entry is erased, so the window survives the erase and
  // stays hidden.
  if (keepClosedWindows_) {
    SDL_HideWindow(it->window.get());
    spare_.push_back(std::move(it->window));
  }
  windows_.erase(it);
  // The keyboard was the closed box's: without a window manager nobody else
  // would pass it on.
  if (next != nullptr) {
    takeKeyboard(windowOf(next->id));
  } else if (isShown(owner_)) {
    takeKeyboard(owner_);
  }
}

bool ErrorBoxWindows::keyboardAtGame() const {
  SDL_Window* focused = focus_();
  // With no window holding the keyboard, the keyboard is not at the game, even when owner_ is null
  // as in tests.
  return focused != nullptr && focused == owner_;
}

scene::ErrorBoxId ErrorBoxWindows::boxOf(Uint32 windowId) const {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [windowId](const Window& w) { return w.id == windowId; });
  // Box id 0 stands for a window that is no box; owns() depends on that.
  return it == windows_.end() ? 0 : it->box;
}

SDL_Window* ErrorBoxWindows::windowOf(scene::ErrorBoxId box) const {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [box](const Window& w) { return w.box == box; });
  return it == windows_.end() ? nullptr : it->window.get();
}

void ErrorBoxWindows::handleForNewest(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) {
    // Only key presses are passed on, with box id 0 because the key came from the game window, not
    // from a box.
    keyDown(0, keyOf(event.key.keysym.sym));
  }
}

void ErrorBoxWindows::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
      // A key from a window that is not a box gives id 0 and is dropped.
      if (const scene::ErrorBoxId box = boxOf(event.key.windowID)) {
        keyDown(box, keyOf(event.key.keysym.sym));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Only the left button counts; other buttons are ignored for boxes.
      if (event.button.button == SDL_BUTTON_LEFT) {
        pointerDown(boxOf(event.button.windowID), event.button.x, event.button.y);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        pointerUp(boxOf(event.button.windowID), event.button.x, event.button.y);
      }
      break;
    case SDL_WINDOWEVENT:
      // An event for a window that maps to no live box finds nothing and is ignored.
      if (const Box* box = find(boxOf(event.window.windowID))) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          close(box->id);
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          // Exposure redraws the box's kept frame without resizing.
          paintWindow(*box, false);
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace platform::sdl
