// What an error box says.
#include "scene/ErrorBoxes.h"

namespace scene {

std::string errorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

std::string errorBoxRepeatNote(std::size_t count) {
  return "This happened " + std::to_string(count) + " times.";
}

}  // namespace scene
