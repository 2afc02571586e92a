// The error boxes open over the game, one stack for every platform: the ids,
// the order (the box on top last), a repeat raising its box, which box takes
// a key and whether the key closes it, and, for boxes the game draws itself
// (with a Look: ErrorBoxLook, on both desktops), where each opens, how big it
// is and what its OK button does. A platform derives from it and only creates, paints,
// raises and closes its windows; where no window can open, the message goes
// to standard error instead.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/ErrorBoxes.h"
#include "scene/Framebuffer.h"
#include "scene/TypedKeys.h"

namespace scene {

class ErrorBoxStack : public ErrorBoxes {
 public:
  struct Box {
    ErrorBoxId id = 0;
    std::string title;
    std::string message;
    std::size_t count = 1;  // times its message was raised while it was open
    // Drawn boxes only: the client area on screen (its size the frame's), the
    // pixels, where OK is and whether it is held down.
    Rect place;
    Framebuffer frame{1, 1};
    Rect ok;
    bool pressing = false;
  };

  // How drawn boxes look (ErrorBoxLook). Handed in by the platforms that
  // draw their boxes, so that one laying out its own (the page) links none
  // of the drawing.
  class Look {
   public:
    // A box's client size.
    struct Size {
      int width = 0;
      int height = 0;
    };
    virtual ~Look() = default;
    // The client size a box needs for `message` raised `count` times.
    virtual Size sizeFor(std::string_view message, std::size_t count) const = 0;
    // Draws the box into `frame` (a box's client area, at least sizeFor's
    // size) with the OK button up or pressed; returns where the button is.
    virtual Rect draw(Framebuffer& frame, std::string_view message, std::size_t count,
                      bool pressing) const = 0;
    // Draws just the button again, up or pressed.
    virtual void drawButton(Framebuffer& frame, Rect ok, bool pressing) const = 0;
    // How far a box opens below and right of the one before it, in pixels,
    // with `boxesOpen` boxes open already.
    virtual int cascade(std::size_t boxesOpen) const = 0;
  };

  // Where a message goes that no box can show: one line, without its line
  // break; standard error unless told. (A plain function rather than a
  // stream keeps iostreams out of the browser's game.)
  using Fallback = std::function<void(std::string_view line)>;

  // Boxes the platform lays out itself (a page's elements, or nobody's).
  explicit ErrorBoxStack(Fallback fallback = writeToStandardError);
  // Boxes drawn here as `look` draws them, each centred over `over` (the
  // game window's client area on screen) and cascading from the one before.
  ErrorBoxStack(std::unique_ptr<const Look> look, Rect over,
                Fallback fallback = writeToStandardError);
  ~ErrorBoxStack() override;
  ErrorBoxStack(const ErrorBoxStack&) = delete;
  ErrorBoxStack& operator=(const ErrorBoxStack&) = delete;

  // Ids count from 1 and are never given twice. A box whose window cannot
  // open is written to standard error instead ("title: message (no error
  // box: why)") and 0 is returned.
  ErrorBoxId open(std::string_view title, std::string_view text) override;
  bool isOpen(ErrorBoxId box) const override { return find(box) != nullptr; }
  // Counts the repeat in the open box (a drawn box grows to fit the count's
  // line, never shrinks, so it does not twitch as the digits change) and
  // repaints it. The box comes to the top, and takes the keyboard, only
  // while the player is at the game window: one busy with another box, or
  // with another program, keeps the keyboard where it is. A box not open is
  // left alone.
  void repeat(ErrorBoxId box, std::size_t count) override;
  bool anyOpen() const override { return !boxes_.empty(); }
  std::size_t count() const { return boxes_.size(); }

  // A key going down into box `aimedAt` (0 or a closed box: the box on top,
  // where keys from the game window go) closes it when the key rules say so
  // (closesErrorBox): Enter, space, Escape.
  void keyDown(ErrorBoxId aimedAt, Key key);
  // The player closed it (OK, its close button). Unknown or closed boxes are
  // ignored. The keyboard goes to the box then on top, or to the game.
  void close(ErrorBoxId box);
  // A pad's button or a touch control that closes a box: the one on top.
  void closeTop();
  void closeAll();

  // Drawn boxes: the left button going down at (x, y) in box `box`'s client
  // area holds OK down if it is there; going up on OK closes the box, and
  // elsewhere lets OK up again. Each says whether a press began (or ended),
  // for a platform that captures the pointer meanwhile.
  bool pointerDown(ErrorBoxId box, int x, int y);
  bool pointerUp(ErrorBoxId box, int x, int y);

  // The game window moved or took another size (a monitor of another DPI):
  // boxes opened from now on are centred over `over`; open ones stay put.
  void placeOver(Rect over) { over_ = over; }

  // The open box of that id, or null.
  const Box* find(ErrorBoxId box) const;
  // The open boxes, the one on top last.
  std::vector<const Box*> openBoxes() const;

 protected:
  // The platform's side. createWindow makes box's window (a drawn box's at
  // `place`, of its frame's size) and shows it, or throws std::exception
  // saying why it cannot; the box is in the stack meanwhile.
  virtual void createWindow(const Box& box) = 0;
  // The box's pixels, or its count, changed: show them. When `resized`, the
  // drawn box's frame grew, and its window takes the frame's size first.
  virtual void paintWindow(const Box& box, bool resized) = 0;
  // The box comes above the others and takes the keyboard.
  virtual void raiseWindow(const Box& box) = 0;
  // The box is closed (out of the stack already); the keyboard goes to
  // `next`, or to the game window when it is null.
  virtual void closeWindow(const Box& closed, const Box* next) = 0;
  // Whether the player's keyboard is at the game window now.
  virtual bool keyboardAtGame() const = 0;

 private:
  using Boxes = std::vector<std::unique_ptr<Box>>;
  Boxes::iterator at(ErrorBoxId box);
  void closeAt(Boxes::iterator it);

  Fallback fallback_;
  std::unique_ptr<const Look> look_;  // null: the platform lays boxes out
  Rect over_;
  Boxes boxes_;  // the one on top last
  ErrorBoxId lastId_ = 0;
};

}  // namespace scene
