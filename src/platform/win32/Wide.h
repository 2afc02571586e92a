// Text between the game (UTF-8) and Windows (UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

std::wstring wide(std::string_view utf8);
std::string utf8(std::wstring_view text);

// Windows' own text for an error code (GetLastError), in one line.
std::string systemMessage(unsigned long error);

}  // namespace platform::win32
