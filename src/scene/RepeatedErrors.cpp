// Counting a message in the box that shows it.
#include "scene/RepeatedErrors.h"

#include <algorithm>

namespace scene {

ErrorBoxId RepeatedErrors::show(std::string_view title, std::string_view text) {
  // Forget the boxes the player has closed: their messages open new ones.
  std::erase_if(shown_, [this](const Shown& s) { return !boxes_.isOpen(s.box); });
  auto it = std::find_if(shown_.begin(), shown_.end(),
                         [&](const Shown& s) { return s.title == title && s.text == text; });
  if (it != shown_.end()) {
    ++it->count;
    boxes_.repeat(it->box, it->count);
    return it->box;
  }
  const ErrorBoxId box = boxes_.open(title, text);
  if (boxes_.isOpen(box)) {
    shown_.push_back({std::string(title), std::string(text), box, 1});
  }
  return box;
}

}  // namespace scene
