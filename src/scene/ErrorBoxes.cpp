// What an error box says.
#include "scene/ErrorBoxes.h"

#include <cstdio>

namespace scene {

// Flushes after each line, so the message reaches standard error at once.
void writeToStandardError(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

std::string errorBoxText(std::string_view message) {
  std::string text(message);
  // Bytes compare unsigned: "directory" ends in 'y', after '.', and gains one; "OK!" keeps its end
  // because '!' sorts before '.'; an empty message stays empty.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

std::string errorBoxRepeatNote(std::size_t count) {
  return "This happened " + std::to_string(count) + " times.";
}

}  // namespace scene
