// The game's window on Windows: a tool window (a thin caption bar with a
// close button only, no minimise or maximise, not resizable) whose client
// area is the game's, at the game's place on the screen, moved just enough
// to lie on the work area of a small screen. Tool windows have no task-bar
// button, so the program's own window, hidden behind the game's and owning
// it, carries the task bar's entry: the program's title and the red star.
//
// On a large screen (a factor asked for, or the monitor's DPI) the client
// area and its place are that many times larger, and every frame is shown
// scaled, each game pixel a block.
#pragma once

#include <windows.h>

#include <string>

#include "bitmap/Picture.h"
#include "scene/Form.h"
#include "scene/Framebuffer.h"

namespace platform::win32 {

class GameWindow {
 public:
  // Messages for the game window go to `procedure` (MessageLoop's, which
  // finds its loop in the window's user data). Throws std::runtime_error when Windows refuses the
  // window. `scale` is the factor asked for on the command line, or 0 for
  // the monitor's; either is capped to what the screen has room for.
  GameWindow(const scene::WindowSpec& layout, const std::string& title, WNDPROC procedure,
             int scale = 0);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  HWND handle() const { return window_; }
  // The window that stands for the program in the task bar.
  HWND program() const { return program_; }
  bool shown() const { return shown_; }
  int scale() const { return scale_; }
  const std::string& scaleNotice() const { return scaleNotice_; }
  // Where the client area is on screen, and its size.
  scene::Rect screenArea() const;
  void show();
  // Puts a whole frame on the screen at once.
  void present(const scene::Framebuffer& frame);
  // How often the display shows a new picture, in Hz (60 when it won't say).
  int refreshRateHz() const;
  // The window on a monitor of `dpi` (WM_DPICHANGED, DpiChange.h): the
  // factor as at start, on the frame rectangle Windows `suggested`.
  void takeDpi(unsigned dpi, scene::Rect suggested);

 private:
  HWND program_ = nullptr;
  HWND window_ = nullptr;
  bool shown_ = false;
  int scale_ = 1;
  int asked_ = 0;        // the command line's factor, or 0
  int clientWidth_ = 0;  // the game's own client area
  int clientHeight_ = 0;
  std::string scaleNotice_;
};

// The desktop's usable area (the work area of the primary monitor, or of
// the monitor `window` is on).
scene::Rect workArea(HWND window = nullptr);

}  // namespace platform::win32
