// Finding and reading the game's picture files by name. Names are matched
// without regard to letter case, as on the desktop the game was made for:
// "Space.bmp" and "SPACE.bmp" are one file.
#pragma once

#include <filesystem>
#include <string_view>

#include "scene/Picture.h"

namespace scene {

// The file `name` in `folder`: folder / name when that exists; else the entry
// of `folder` whose name equals `name` ignoring ASCII letter case (the first
// in byte order when several do); else folder / name. A name holding a '/'
// is never searched for, so nothing outside `folder` is ever matched.
std::filesystem::path resolveFileName(const std::filesystem::path& folder, std::string_view name);

// Reads the picture file `name` from `folder` (resolved as above) and decodes
// it; every call reads the file again. A zero-byte file is an empty picture.
// Throws scene::Error: `Cannot open file "<folder / name>". <system text>`
// when the file cannot be opened or read, else the reader's errors (Bitmap.h).
Picture loadPicture(const std::filesystem::path& folder, std::string_view name);

// The whole file, as the game reads it; throws the "Cannot open file" error.
// `shownPath` is the path the error text names.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path,
                                        const std::filesystem::path& shownPath);

}  // namespace scene
