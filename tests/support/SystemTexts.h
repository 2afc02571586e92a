// The system's words that end the game's "Cannot open file" text, as a test
// expects them: errno's text on Linux; on Windows FormatMessage's, taken
// through the standard library's system_category (which also drops the
// trailing full stop and line break), not through the game's own code.
#pragma once

#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace testing_support {

#ifdef _WIN32
inline std::string windowsText(unsigned long error) {
  return std::system_category().message(static_cast<int>(error));
}
#endif

// A file that is not there.
inline std::string missingFileText() {
#ifdef _WIN32
  return windowsText(ERROR_FILE_NOT_FOUND);
#else
  return "No such file or directory";
#endif
}

}  // namespace testing_support
