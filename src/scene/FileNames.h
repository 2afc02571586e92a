// TEMPORARY stand-in until the reader lands.
#pragma once
#include <filesystem>
#include <string_view>
#include "scene/Picture.h"
namespace scene {
std::filesystem::path resolveFileName(const std::filesystem::path& folder, std::string_view name);
Picture loadPicture(const std::filesystem::path& folder, std::string_view name);
}  // namespace scene
