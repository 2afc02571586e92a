// Reading the game's files from its folder: every call reads the file again,
// nothing is cached.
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

// The whole file, as the game reads it; throws the "Cannot open file" error.
// `shownPath` is the path the error text names.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path,
                                        const std::filesystem::path& shownPath);

}  // namespace scene
