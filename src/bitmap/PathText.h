// Paths as the game's text: UTF-8 both ways, whatever the system's own
// encoding. On Windows a path is UTF-16 and path::string() goes through the
// C locale's code page, which mangles or throws on "Jörg's games"; on Linux
// both directions keep the bytes as they are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace scene {

// The path as UTF-8, for error texts, --verbose and the tools.
inline std::string pathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The path a UTF-8 text names (a file name of the game, a folder typed on the
// command line).
inline std::filesystem::path pathOfText(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace scene
