// Finding the game's files by name, without regard to letter case.
#include "bitmap/FileNames.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>

namespace scene {
namespace {

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool sameFileName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

std::filesystem::path resolveFileName(const std::filesystem::path& folder, std::string_view name) {
  std::filesystem::path exact = folder / name;
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec)) ||
      name.find('/') != std::string_view::npos || name.empty()) {
    return exact;
  }
  std::optional<std::string> best;
  const std::filesystem::path searched = folder.empty() ? std::filesystem::path(".") : folder;
  for (std::filesystem::directory_iterator it(searched, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (sameFileName(entry, name) && (!best || entry < *best)) {
      best = std::move(entry);
    }
  }
  return best ? folder / *best : exact;
}

}  // namespace scene
