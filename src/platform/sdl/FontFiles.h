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
  FontFiles();  // loads the fontconfig configuration
  ~FontFiles();
  FontFiles(const FontFiles&) = delete;
  FontFiles& operator=(const FontFiles&) = delete;

  // The best regular face fontconfig has for `face`. Throws std::runtime_error
  // when there is no font at all.
  FontFile find(std::string_view face) const;

 private:
  struct Config;
  std::unique_ptr<Config> config_;
};

}  // namespace platform::sdl
