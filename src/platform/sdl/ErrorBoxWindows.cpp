// Error boxes as small SDL windows.
#include "platform/sdl/ErrorBoxWindows.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>

#include "platform/sdl/FramePresenter.h"
#include "platform/sdl/KeyTranslator.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/WindowHints.h"
#include "platform/sdl/WindowIcon.h"
#include "scene/TypedKeys.h"

namespace platform::sdl {

ErrorBoxWindows::ErrorBoxWindows(const TtfText& text, scene::Rect over, SDL_Window* owner,
                                 const scene::Picture& icon, KeyboardFocus focus)
    : text_(text), over_(over), owner_(owner), focus_(std::move(focus)), look_(text) {
  // SDL 2.26 with libdecor on Wayland goes on passing configure events for a
  // destroyed window's frame to that window, and crashes on the next one. A
  // closed box there is hidden and kept for the next box instead.
  const char* driver = SDL_GetCurrentVideoDriver();
  keepClosedWindows_ = driver != nullptr && std::string_view(driver) == "wayland";
  if (!icon.empty()) {
    try {
      ownerIcon_ = surfaceWithKeyColour(icon);
    } catch (const SdlError&) {
      // The desktop's own icon will do.
    }
  }
}

ErrorBoxWindows::~ErrorBoxWindows() = default;

scene::ErrorBoxId ErrorBoxWindows::open(std::string_view title, std::string_view message) {
  try {
    auto box = std::make_unique<Box>();
    box->message = std::string(message);
    const scene::ErrorBoxLook::Size layout = look_.sizeFor(box->message, box->count);
    const int cascade = scene::ErrorBoxLook::cascade(boxes_.size());
    const int left = over_.left + (over_.width - layout.width) / 2 + cascade;
    const int top = over_.top + (over_.height - layout.height) / 2 + cascade;

    if (spare_.empty()) {
      box->window = WindowHandle(SDL_CreateWindow(std::string(title).c_str(), left, top,
                                                  layout.width, layout.height, SDL_WINDOW_HIDDEN));
      if (!box->window) {
        throw SdlError("SDL_CreateWindow");
      }
      askForCloseButtonOnly(box->window.get());
      if (ownerIcon_) {
        SDL_SetWindowIcon(box->window.get(), ownerIcon_.get());
      }
    } else {
      box->window = std::move(spare_.back());
      spare_.pop_back();
      SDL_SetWindowTitle(box->window.get(), std::string(title).c_str());
      SDL_SetWindowSize(box->window.get(), layout.width, layout.height);
      SDL_SetWindowPosition(box->window.get(), left, top);
    }
    box->id = SDL_GetWindowID(box->window.get());
    box->boxId = ++lastBoxId_;
    // Where the owner must be shown first (Wayland), a box opened while the
    // game window still waits behind it stands on its own.
    const bool dialog = makeDialogOf(box->window.get(), owner_);
    box->frame = scene::Framebuffer(layout.width, layout.height);
    box->ok = look_.draw(box->frame, box->message, box->count, false);

    SDL_ShowWindow(box->window.get());
    if (!dialog && isShown(owner_)) {
      makeDialogOf(box->window.get(), owner_);
    }
    takeKeyboard(box->window.get());
    paint(*box);
    boxes_.push_back(std::move(box));
    return lastBoxId_;
  } catch (const std::exception& e) {
    // Without a box the player would never see the message: keep it somewhere.
    std::cerr << title << ": " << message << " (no error box: " << e.what() << ")\n";
    return 0;
  }
}

bool ErrorBoxWindows::isOpen(scene::ErrorBoxId box) const {
  return box != 0 && std::any_of(boxes_.begin(), boxes_.end(),
                                 [box](const auto& b) { return b->boxId == box; });
}

void ErrorBoxWindows::repeat(scene::ErrorBoxId boxId, std::size_t count) {
  auto it = std::find_if(boxes_.begin(), boxes_.end(),
                         [boxId](const auto& b) { return b->boxId == boxId; });
  if (it == boxes_.end()) {
    return;
  }
  Box& box = **it;
  try {
    box.count = count;
    const scene::ErrorBoxLook::Size layout = look_.sizeFor(box.message, box.count);
    // The box grows to fit the count's line (never shrinks, so it does not
    // twitch as the digits change).
    const int width = std::max(layout.width, box.frame.width());
    const int height = std::max(layout.height, box.frame.height());
    if (width != box.frame.width() || height != box.frame.height()) {
      SDL_SetWindowSize(box.window.get(), width, height);
      box.frame = scene::Framebuffer(width, height);
    }
    box.ok = look_.draw(box.frame, box.message, box.count, box.pressing);
    paint(box);
  } catch (const std::exception& e) {
    std::cerr << box.message << " (" << scene::errorBoxRepeatNote(count)
              << " The box cannot say so: " << e.what() << ")\n";
  }
  // Every tick of a storm counts: only a player at the game window, whose
  // keys go to the box on top, has this box brought to the front.
  SDL_Window* focused = focus_();
  if (focused != nullptr && focused == owner_) {
    takeKeyboard(box.window.get());
    std::rotate(it, it + 1, boxes_.end());
  }
}

bool ErrorBoxWindows::owns(Uint32 windowId) const {
  return std::any_of(boxes_.begin(), boxes_.end(),
                     [windowId](const auto& b) { return b->id == windowId; });
}

ErrorBoxWindows::Box* ErrorBoxWindows::find(Uint32 windowId) {
  auto it = std::find_if(boxes_.begin(), boxes_.end(),
                         [windowId](const auto& b) { return b->id == windowId; });
  return it == boxes_.end() ? nullptr : it->get();
}

void ErrorBoxWindows::closeBox(Uint32 windowId) {
  auto closed = std::find_if(boxes_.begin(), boxes_.end(),
                             [windowId](const auto& b) { return b->id == windowId; });
  if (closed == boxes_.end()) {
    return;
  }
  if (keepClosedWindows_) {
    SDL_HideWindow((*closed)->window.get());
    spare_.push_back(std::move((*closed)->window));
  }
  boxes_.erase(closed);
  // The keyboard was the closed box's: without a window manager nobody else
  // would pass it on.
  if (!boxes_.empty()) {
    takeKeyboard(boxes_.back()->window.get());
  } else if (isShown(owner_)) {
    takeKeyboard(owner_);
  }
}

void ErrorBoxWindows::paint(Box& box) const {
  look_.drawButton(box.frame, box.ok, box.pressing);
  presentFrame(box.window.get(), box.frame);
}

void ErrorBoxWindows::key(Box& box, const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && scene::closesErrorBox(keyOf(event.key.keysym.sym))) {
    closeBox(box.id);
  }
}

void ErrorBoxWindows::handleForNewest(const SDL_Event& event) {
  if (!boxes_.empty()) {
    key(*boxes_.back(), event);
  }
}

void ErrorBoxWindows::closeNewest() {
  if (!boxes_.empty()) {
    closeBox(boxes_.back()->id);
  }
}

void ErrorBoxWindows::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (Box* box = find(event.key.windowID)) {
        key(*box, event);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (Box* box = find(event.button.windowID); box && event.button.button == SDL_BUTTON_LEFT) {
        const SDL_Point at{event.button.x, event.button.y};
        const SDL_Rect ok{box->ok.left, box->ok.top, box->ok.width, box->ok.height};
        if (SDL_PointInRect(&at, &ok)) {
          box->pressing = true;
          paint(*box);
        }
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (Box* box = find(event.button.windowID);
          box && event.button.button == SDL_BUTTON_LEFT && box->pressing) {
        const SDL_Point at{event.button.x, event.button.y};
        const SDL_Rect ok{box->ok.left, box->ok.top, box->ok.width, box->ok.height};
        if (SDL_PointInRect(&at, &ok)) {
          closeBox(box->id);
        } else {
          box->pressing = false;
          paint(*box);
        }
      }
      break;
    case SDL_WINDOWEVENT:
      if (Box* box = find(event.window.windowID)) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          closeBox(box->id);
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          paint(*box);
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace platform::sdl
