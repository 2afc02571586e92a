// Finding the game's files by name. Names are matched without regard to
// letter case, as on the desktop the game was made for: "Space.bmp" and
// "SPACE.bmp" are one file.
#pragma once

#include <filesystem>
#include <string_view>

namespace scene {

// The file `name` in `folder`: folder / name when that exists; else the entry
// of `folder` whose name equals `name` ignoring ASCII letter case (the first
// in byte order when several do); else folder / name. `name` is UTF-8. A
// name holding a '/' (on Windows also a '\\' or a ':') is never searched for,
// so nothing outside `folder` is ever matched; on Windows a drive or a root
// in the name does not replace `folder`. Windows' own file names ignore
// letter case, so there the exact name already finds the file.
std::filesystem::path resolveFileName(const std::filesystem::path& folder, std::string_view name);

// The UTF-8 `name` in `folder` as asked, before any search: the path an error
// names. folder / name, except that on Windows a drive or a root in the name
// stays inside `folder`.
std::filesystem::path fileInFolder(const std::filesystem::path& folder, std::string_view name);

// Whether the game takes `a` and `b` for one file's name: equal ignoring
// ASCII letter case ("Space.bmp" and "SPACE.bmp").
bool sameFileName(std::string_view a, std::string_view b);

}  // namespace scene
