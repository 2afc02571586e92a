// Finding the game's files by name, without regard to letter case.
#include "bitmap/FileNames.h"

#ifndef _WIN32
#include <dirent.h>
#endif

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "bitmap/PathText.h"

namespace scene {
namespace {

char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

#ifdef _WIN32
// '\' separates folders as '/' does, and ':' names a drive or a file's
// stream: a name holding one is never a plain entry of the folder.
constexpr std::string_view kNotInAName = "/\\:";
#else
constexpr std::string_view kNotInAName = "/";
#endif

#ifdef _WIN32
// An entry's name as UTF-8; none for a name Windows holds that is no valid
// UTF-16 (it cannot be any of the game's names).
std::optional<std::string> entryName(const std::filesystem::directory_entry& entry) {
  try {
    return pathText(entry.path().filename());
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

// Calls `visit` with the name of each entry of `folder`, as far as it can be
// read.
template <class Visit>
void eachEntryName(const std::filesystem::path& folder, Visit visit) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (const std::optional<std::string> entry = entryName(*it)) {
      visit(std::string_view(*entry));
    }
  }
}
#else
// The same with the system's own calls, which make no path for each entry:
// the names are bytes, as the game's are. "." and ".." come too; they are
// never the name searched for (those exist as they are).
template <class Visit>
void eachEntryName(const std::filesystem::path& folder, Visit visit) {
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
  if (dir == nullptr) {
    return;
  }
  while (const dirent* entry = ::readdir(dir.get())) {
    visit(std::string_view(entry->d_name));
  }
}
#endif

}  // namespace

std::filesystem::path fileInFolder(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path relative = pathOfText(name);
#ifdef _WIN32
  // Appended, a drive or a root in the name ("C:x", "\\x") would replace the
  // folder: such a name is kept as text inside the folder instead, where the
  // system refuses it or finds it there.
  if (relative.has_root_name() || relative.has_root_directory()) {
    std::filesystem::path joined = folder.empty() ? std::filesystem::path(L".") : folder;
    joined += L"\\";
    joined += relative.native();
    return joined;
  }
#endif
  return folder / relative;
}

bool sameFileName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAscii(x) == lowerAscii(y);
         });
}

std::filesystem::path resolveFileName(const std::filesystem::path& folder, std::string_view name) {
  std::filesystem::path exact = fileInFolder(folder, name);
  std::error_code ec;
  // On Windows the exact name already finds the file in any letter case; the
  // search below then runs only for a file that is not there.
  if (std::filesystem::exists(std::filesystem::symlink_status(exact, ec)) ||
      name.find_first_of(kNotInAName) != std::string_view::npos || name.empty()) {
    return exact;
  }
  std::optional<std::string> best;
  const std::filesystem::path searched = folder.empty() ? std::filesystem::path(".") : folder;
  eachEntryName(searched, [&](std::string_view entry) {
    if (sameFileName(entry, name) && (!best || entry < *best)) {
      best = std::string(entry);
    }
  });
  return best ? fileInFolder(folder, *best) : exact;
}

}  // namespace scene
