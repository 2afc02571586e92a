// The game's loop on Windows: the window's messages and the game's timers on
// one thread. It sleeps in MsgWaitForMultipleObjectsEx until a message comes
// or a waitable timer set to the next deadline signals (it reads the clock
// when it wakes and never counts the timer's signals, so missed periods
// merge into one, as the game's ticks do), and hands keys, the pads' buttons
// (XInputPads.h, asked about at the start of each turn) and window events
// to the game's cycle (scene::GameSession), which decides whose each key is,
// runs the ticks and says when to show a frame (scene/Platform.h).
//
// While Windows runs a loop of its own (the player drags the window by its
// caption), a timer message keeps the game's ticks and frames going.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "platform/win32/ErrorBoxWindows.h"
#include "platform/win32/GameWindow.h"
#include "platform/win32/KeyMessages.h"
#include "platform/win32/QpcClock.h"
#include "platform/win32/XInputLibrary.h"
#include "scene/Platform.h"

namespace platform::win32 {

class MessageLoop {
 public:
  // The loop of `window`, a window made with windowProcedure: from here
  // until the loop is gone the window's messages come to this loop (through
  // the window's user data); before and after, Windows' defaults answer.
  MessageLoop(scene::GameSession& session, const QpcClock& clock, GameWindow& window,
              ErrorBoxWindows& boxes);
  ~MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM w, LPARAM l);

  // Runs until the game window is closed, or until `stop` says so after a
  // turn of the loop.
  void run(const std::function<bool()>& stop = {});

 private:
  LRESULT handle(UINT message, WPARAM w, LPARAM l);
  bool key(const MSG& message);
  void cycle();
  void waitUntil(std::optional<scene::Time> deadline);

  scene::GameSession& session_;
  const QpcClock& clock_;
  ErrorBoxWindows& boxes_;
  GameWindow* window_;
  KeyMessages keys_;
  XInputLibrary xinput_;
  XInputPads pads_{xinput_.calls()};
  HANDLE timer_ = nullptr;
  bool fineTimer_ = false;  // the timer keeps to the millisecond of itself
  bool closed_ = false;
};

}  // namespace platform::win32
