// XInput, loaded while the game runs from Windows' own folder, so that
// roofjump.exe imports nothing beyond what every Windows has:
// xinput1_4.dll (Windows 8 on), else xinput9_1_0.dll (Vista and 7). With
// neither the game plays without pads and says nothing.
#pragma once

#include <windows.h>

#include "platform/win32/XInputPads.h"

namespace platform::win32 {

class XInputLibrary {
 public:
  XInputLibrary();
  ~XInputLibrary();
  XInputLibrary(const XInputLibrary&) = delete;
  XInputLibrary& operator=(const XInputLibrary&) = delete;

  // XInput's calls; empty when no XInput was found. Valid while this lives.
  XInputCalls calls() const;

 private:
  HMODULE module_ = nullptr;
  void* getState_ = nullptr;
};

}  // namespace platform::win32
