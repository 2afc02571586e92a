// The game's error boxes on the desktop: each a small window of its own with
// the program's title, an error icon, the message and an OK button. A box is
// state that the loop keeps, not a blocking call: ticks go on while boxes are
// open, and further errors open further boxes, or count themselves in the box
// that already shows them. The keys that close a box (scene/TypedKeys.h:
// Enter, space, escape), the window's close button or a click on OK close one.
//
// Boxes belong to the game window: each is its dialog (kept above it, modal
// where the window manager knows that), carries its icon, and takes the
// keyboard when it opens; when the box on top closes, the one now on top
// takes it, and the game window once the last is gone.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap/Picture.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TtfText.h"
#include "scene/ErrorBoxLook.h"
#include "scene/ErrorBoxes.h"
#include "scene/Framebuffer.h"

namespace platform::sdl {

class ErrorBoxWindows final : public scene::ErrorBoxes {
 public:
  // Which window has the keyboard: SDL's own answer, or a test's.
  using KeyboardFocus = std::function<SDL_Window*()>;

  // Boxes are centred over `over` (the game window's client area on screen)
  // and belong to `owner`, the game window (none in tests), with its `icon`
  // (none: the desktop's own).
  ErrorBoxWindows(const TtfText& text, scene::Rect over, SDL_Window* owner = nullptr,
                  const scene::Picture& icon = {}, KeyboardFocus focus = &SDL_GetKeyboardFocus);
  ~ErrorBoxWindows() override;
  ErrorBoxWindows(const ErrorBoxWindows&) = delete;
  ErrorBoxWindows& operator=(const ErrorBoxWindows&) = delete;

  // Opens a box. If even that fails (the desktop refuses a window), the
  // message goes to standard error instead and no box counts as open.
  scene::ErrorBoxId open(std::string_view title, std::string_view text) override;
  bool isOpen(scene::ErrorBoxId box) const override;
  // Adds the count under the message (the window grows by that line the first
  // time) and repaints. When the player is at the game window, the box also
  // comes above the others and takes the keyboard; a player busy with another
  // box, or with another program, keeps the keyboard where it is.
  void repeat(scene::ErrorBoxId box, std::size_t count) override;
  bool anyOpen() const override { return !boxes_.empty(); }
  std::size_t count() const { return boxes_.size(); }

  // Whether an event's window is one of the boxes.
  bool owns(Uint32 windowId) const;
  // An event aimed at a box window: keys, mouse, close, exposure.
  void handle(const SDL_Event& event);
  // A key pressed in the game window while boxes are open: the newest box
  // takes it, as the box the player sees on top.
  void handleForNewest(const SDL_Event& event);
  // Closes the newest box: a pad's button that closes one, having no window
  // to aim at.
  void closeNewest();

 private:
  struct Box {
    WindowHandle window;
    Uint32 id = 0;                // the window's
    scene::ErrorBoxId boxId = 0;  // the seam's
    std::string message;
    std::size_t count = 1;
    scene::Framebuffer frame{1, 1};
    scene::Rect ok;
    bool pressing = false;
  };
  Box* find(Uint32 windowId);
  void closeBox(Uint32 windowId);
  void paint(Box& box) const;
  void key(Box& box, const SDL_Event& event);

  const TtfText& text_;
  scene::Rect over_;
  SDL_Window* owner_;
  SurfaceHandle ownerIcon_;
  KeyboardFocus focus_;
  scene::ErrorBoxLook look_;
  std::vector<std::unique_ptr<Box>> boxes_;  // the one on top last
  // Closed boxes' windows, hidden, for the next boxes to use, where a closed
  // window cannot safely be destroyed while the program runs.
  bool keepClosedWindows_ = false;
  std::vector<WindowHandle> spare_;
  scene::ErrorBoxId lastBoxId_ = 0;
};

}  // namespace platform::sdl
