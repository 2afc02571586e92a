// Where a windowed program's words go on Windows: to the standard output or
// error it was given (a file, a pipe), else to the console it was started
// from (AttachConsole), else nowhere. The text is UTF-8.
#pragma once

#include <string_view>

namespace platform::win32 {

enum class Stream { Output, Error };

// Writes `text`; false when there is nowhere to write it.
bool write(Stream stream, std::string_view text);

}  // namespace platform::win32
