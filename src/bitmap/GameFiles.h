// Reading the game's files from its folder: every call reads the file again,
// nothing is cached; only the memory is kept (PictureReader).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "bitmap/Picture.h"

namespace scene {

// Reads the picture file `name` from `folder`, found by resolveFileName (FileNames.h), and decodes
// it; every call reads the file again. A zero-byte file is an empty picture.
// Throws scene::Error: `Cannot open file "<folder / name>". <system text>`
// when the file cannot be opened or read, else the reader's errors (Bitmap.h);
// either carries the path of the file it tried (Error::file).
Picture loadPicture(const std::filesystem::path& folder, std::string_view name);

// loadPicture with the memory kept: the file's bytes go into a buffer kept
// from the last load, the pixels into the storage of the picture given, so
// that a picture loaded again and again (the wall, on every tick of the fall)
// allocates nothing. The file is still read again on every load.
class PictureReader final {
 public:
  // Loads as loadPicture does, into `into`. On a throw `into` is half made
  // (or untouched, when the file could not be read): never show it.
  void load(const std::filesystem::path& folder, std::string_view name, Picture& into);

 private:
  std::vector<std::uint8_t> bytes_;
};

// The whole file, as the game reads it; throws the "Cannot open file" error.
// `shownPath` is the path the error text names.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path,
                                        const std::filesystem::path& shownPath);
// The same into `into`, in the storage it already has when that is large
// enough; on a throw `into` holds what was read so far.
void readWholeFile(const std::filesystem::path& path, const std::filesystem::path& shownPath,
                   std::vector<std::uint8_t>& into);

}  // namespace scene
