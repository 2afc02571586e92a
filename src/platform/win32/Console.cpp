// Writing to the console a windowed program was started from.
#include "platform/win32/Console.h"

#include <windows.h>

#include <string>

#include "platform/win32/Wide.h"

namespace platform::win32 {

namespace {

bool usable(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

HANDLE handleFor(Stream stream) {
  const DWORD which = stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
  HANDLE handle = GetStdHandle(which);
  if (usable(handle)) {
    return handle;
  }
  // Started from a console with nothing redirected: that console, once.
  static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
  if (!attached) {
    return nullptr;
  }
  handle =
      CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (!usable(handle)) {
    return nullptr;
  }
  SetStdHandle(which, handle);
  return handle;
}

}  // namespace

bool write(Stream stream, std::string_view text) {
  HANDLE handle = handleFor(stream);
  if (handle == nullptr) {
    return false;
  }
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode) != 0) {
    // A console shows UTF-16 whatever its code page.
    std::wstring line = wide(text);
    DWORD written = 0;
    return WriteConsoleW(handle, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) !=
           0;
  }
  DWORD written = 0;
  return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

}  // namespace platform::win32
