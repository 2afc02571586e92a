/*
 * Joins the folder and the name without any case search, and loadPicture throws the "Cannot open
 * file" error without reading.
 */
#include "scene/Error.h"
#include "scene/FileNames.h"
namespace scene {
std::filesystem::path resolveFileName(const std::filesystem::path& folder, std::string_view name) {
  return folder / name;
}
Picture loadPicture(const std::filesystem::path& folder, std::string_view name) {
  throw Error("Cannot open file \"" + (folder / name).string() + "\". stub");
}
}  // namespace scene
