// The program's title from its file name.
#include "scene/ProgramTitle.h"

#include <cctype>

namespace scene {

std::string programTitle(std::string_view programPath) {
  if (auto slash = programPath.find_last_of('/'); slash != std::string_view::npos) {
    programPath.remove_prefix(slash + 1);
  }
  if (auto dot = programPath.find('.'); dot != std::string_view::npos) {
    programPath = programPath.substr(0, dot);
  }
  std::string title(programPath);
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

}  // namespace scene
