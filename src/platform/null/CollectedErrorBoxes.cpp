// Keeping and printing the boxes nobody sees.
#include "platform/null/CollectedErrorBoxes.h"

#include <ostream>

namespace platform::null {

void CollectedErrorBoxes::open(std::string_view title, std::string_view text) {
  boxes_.push_back({std::string(title), std::string(text)});
  ++openCount_;
}

void CollectedErrorBoxes::print(std::ostream& out) const {
  for (const Box& box : boxes_) {
    out << box.title << ": " << box.text << '\n';
  }
}

}  // namespace platform::null
