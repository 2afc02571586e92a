// Keeping and printing the boxes nobody sees.
#include "platform/null/CollectedErrorBoxes.h"

#include <ostream>

namespace platform::null {

scene::ErrorBoxId CollectedErrorBoxes::open(std::string_view title, std::string_view text) {
  boxes_.push_back({std::string(title), std::string(text)});
  ++openCount_;
  return boxes_.size();
}

bool CollectedErrorBoxes::isOpen(scene::ErrorBoxId box) const {
  // Ids are 64-bit everywhere; the index is narrowed only once it is in range.
  return box >= 1 && box <= boxes_.size() && boxes_[static_cast<std::size_t>(box - 1)].open;
}

void CollectedErrorBoxes::repeat(scene::ErrorBoxId box, std::size_t count) {
  if (isOpen(box)) {
    boxes_[static_cast<std::size_t>(box - 1)].count = count;
  }
}

void CollectedErrorBoxes::closeAll() {
  for (Box& box : boxes_) {
    box.open = false;
  }
  openCount_ = 0;
}

void CollectedErrorBoxes::print(std::ostream& out) const {
  for (const Box& box : boxes_) {
    out << box.title << ": " << box.text;
    if (box.count > 1) {
      out << ' ' << scene::errorBoxRepeatNote(box.count);
    }
    out << '\n';
  }
}

}  // namespace platform::null
