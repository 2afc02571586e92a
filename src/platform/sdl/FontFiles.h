// Finding a font file for a face name, through fontconfig: "Times New Roman"
// is Liberation Serif (same metrics), "MS Sans Serif" a sans face.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform::sdl {

struct FontFile {
  std::filesystem::path path;
  std::string family;  // the family fontconfig chose, e.g. "Liberation Serif"
};

class FontFiles {
 public:
  // Loads the desktop's fontconfig configuration, or the one in `configFile`
  // when one is named. A configuration that cannot be loaded has no fonts.
  explicit FontFiles(const std::filesystem::path& configFile = {});
  ~FontFiles();
  FontFiles(const FontFiles&) = delete;
  FontFiles& operator=(const FontFiles&) = delete;

  // The best regular face fontconfig has for `face`. Throws std::runtime_error
  // when there is no font at all, or no configuration.
  FontFile find(std::string_view face) const;

 private:
  struct Config;
  std::unique_ptr<Config> config_;
};

}  // namespace platform::sdl
