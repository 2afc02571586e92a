// Error boxes as small SDL windows.
#include "platform/sdl/ErrorBoxWindows.h"

#include <algorithm>
#include <array>
#include <cmath>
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

const scene::Font ErrorBoxWindows::kFont{"sans-serif", 13};

namespace {

constexpr int kMargin = 20;
constexpr int kIconSize = 32;
constexpr int kGap = 12;
constexpr int kWrapWidthPx = 480;
constexpr int kFooterHeight = 44;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kMinWidth = 220;
constexpr int kCascadePx = 18;
constexpr int kNoteGap = 6;  // between the message and the count of repeats

constexpr scene::Colour kPaper = scene::rgb(255, 255, 255);
constexpr scene::Colour kFooter = scene::rgb(240, 240, 240);
constexpr scene::Colour kInk = scene::rgb(0, 0, 0);
constexpr scene::Colour kButtonFace = scene::rgb(225, 225, 225);
constexpr scene::Colour kButtonPressed = scene::rgb(204, 228, 247);
constexpr scene::Colour kButtonBorder = scene::rgb(0, 120, 215);
constexpr scene::Colour kErrorRed = scene::rgb(232, 17, 35);

using IconMask = std::array<std::uint8_t, kIconSize * kIconSize>;

// The error icon: a red disc with a white cross, as two coverage masks drawn
// with 4 x 4 samples a pixel for smooth edges.
struct ErrorIcon {
  IconMask disc{};
  IconMask cross{};
};

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

ErrorIcon makeErrorIcon() {
  ErrorIcon icon;
  constexpr double kCentre = kIconSize / 2.0;
  constexpr double kRadius = kIconSize / 2.0 - 0.5;
  constexpr double kArm = 6.5;
  constexpr double kHalfStroke = 1.7;
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      int inDisc = 0;
      int inCross = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const double px = x + (sx + 0.5) / 4.0;
          const double py = y + (sy + 0.5) / 4.0;
          inDisc += std::hypot(px - kCentre, py - kCentre) <= kRadius ? 1 : 0;
          const double d1 = distanceToSegment(px, py, kCentre - kArm, kCentre - kArm,
                                              kCentre + kArm, kCentre + kArm);
          const double d2 = distanceToSegment(px, py, kCentre + kArm, kCentre - kArm,
                                              kCentre - kArm, kCentre + kArm);
          inCross += std::min(d1, d2) <= kHalfStroke ? 1 : 0;
        }
      }
      const auto i = static_cast<std::size_t>(y * kIconSize + x);
      icon.disc[i] = static_cast<std::uint8_t>(inDisc * 255 / 16);
      icon.cross[i] = static_cast<std::uint8_t>(inCross * 255 / 16);
    }
  }
  return icon;
}

void frameRect(scene::Framebuffer& frame, scene::Rect r, scene::Colour colour) {
  frame.fillRect({r.left, r.top, r.width, 1}, colour);
  frame.fillRect({r.left, r.bottom() - 1, r.width, 1}, colour);
  frame.fillRect({r.left, r.top, 1, r.height}, colour);
  frame.fillRect({r.right() - 1, r.top, 1, r.height}, colour);
}

}  // namespace

struct ErrorBoxWindows::Icon : ErrorIcon {};

ErrorBoxWindows::ErrorBoxWindows(const TtfText& text, scene::Rect over, SDL_Window* owner,
                                 const scene::Picture& icon, KeyboardFocus focus)
    : text_(text),
      over_(over),
      owner_(owner),
      focus_(std::move(focus)),
      icon_(std::make_unique<Icon>(Icon{makeErrorIcon()})) {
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

ErrorBoxWindows::Layout ErrorBoxWindows::layOut(const Box& box) const {
  Layout layout{text_.renderWrapped(box.message, ErrorBoxWindows::kFont, kWrapWidthPx), {}, 0, 0};
  int textWidth = layout.lines.width;
  int textHeight = layout.lines.height;
  if (box.count > 1) {
    layout.note = text_.render(scene::errorBoxRepeatNote(box.count), ErrorBoxWindows::kFont);
    textWidth = std::max(textWidth, layout.note.width);
    textHeight += kNoteGap + layout.note.height;
  }
  layout.width = std::max(kMinWidth, kMargin + kIconSize + kGap + textWidth + kMargin);
  layout.height = kMargin + std::max(kIconSize, textHeight) + kMargin + kFooterHeight;
  return layout;
}

void ErrorBoxWindows::draw(Box& box, const Layout& layout) const {
  const int width = box.frame.width();
  const int height = box.frame.height();
  box.frame.fillRect({0, 0, width, height - kFooterHeight}, kPaper);
  box.frame.fillRect({0, height - kFooterHeight, width, kFooterHeight}, kFooter);
  box.frame.drawMask(icon_->disc.data(), kIconSize, kIconSize, kMargin, kMargin, kErrorRed);
  box.frame.drawMask(icon_->cross.data(), kIconSize, kIconSize, kMargin, kMargin, kPaper);
  // The message, beside the icon and level with it when it is one line; the
  // count of repeats on a line of its own under it.
  const int textLeft = kMargin + kIconSize + kGap;
  const int textTop = kMargin + std::max(0, (kIconSize - layout.lines.height) / 2);
  box.frame.drawMask(layout.lines.coverage.data(), layout.lines.width, layout.lines.height,
                     textLeft, textTop, kInk);
  if (box.count > 1) {
    box.frame.drawMask(layout.note.coverage.data(), layout.note.width, layout.note.height, textLeft,
                       textTop + layout.lines.height + kNoteGap, kInk);
  }
  box.ok = scene::Rect{width - kMargin - kButtonWidth,
                       height - kFooterHeight + (kFooterHeight - kButtonHeight) / 2, kButtonWidth,
                       kButtonHeight};
}

scene::ErrorBoxId ErrorBoxWindows::open(std::string_view title, std::string_view message) {
  try {
    auto box = std::make_unique<Box>();
    box->message = std::string(message);
    const Layout layout = layOut(*box);
    const int cascade = static_cast<int>(boxes_.size() % 8) * kCascadePx;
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
    box->frame = scene::Framebuffer(layout.width, layout.height, kPaper);
    draw(*box, layout);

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
    const Layout layout = layOut(box);
    // The box grows to fit the count's line (never shrinks, so it does not
    // twitch as the digits change).
    const int width = std::max(layout.width, box.frame.width());
    const int height = std::max(layout.height, box.frame.height());
    if (width != box.frame.width() || height != box.frame.height()) {
      SDL_SetWindowSize(box.window.get(), width, height);
      box.frame = scene::Framebuffer(width, height, kPaper);
    }
    draw(box, layout);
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
  const scene::Rect& ok = box.ok;
  box.frame.fillRect(ok, box.pressing ? kButtonPressed : kButtonFace);
  frameRect(box.frame, ok, kButtonBorder);
  const scene::TextImage label = text_.render("OK", ErrorBoxWindows::kFont);
  box.frame.drawMask(label.coverage.data(), label.width, label.height,
                     ok.left + (ok.width - label.width) / 2,
                     ok.top + (ok.height - label.height) / 2, kInk);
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
