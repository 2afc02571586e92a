// Keeping, closing and printing the boxes nobody sees.
#include "platform/null/CollectedErrorBoxes.h"

#include <algorithm>
#include <iterator>
#include <ostream>

namespace platform::null {

namespace {

// The box of that id, or null: the boxes are kept in the order of their ids,
// which a forgotten box leaves gaps in.
template <class Boxes>
auto findBox(Boxes& boxes, scene::ErrorBoxId id) -> decltype(boxes.data()) {
  auto it = std::lower_bound(boxes.begin(), boxes.end(), id,
                             [](const auto& b, scene::ErrorBoxId wanted) { return b.id < wanted; });
  return it != boxes.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

scene::ErrorBoxId CollectedErrorBoxes::open(std::string_view title, std::string_view text) {
  boxes_.push_back({std::string(title), std::string(text), ++lastId_, 1, true, ++raises_});
  ++openCount_;
  texts.emplace_back(text);
  return lastId_;
}

bool CollectedErrorBoxes::isOpen(scene::ErrorBoxId box) const {
  const Box* b = find(box);
  return b != nullptr && b->open;
}

void CollectedErrorBoxes::repeat(scene::ErrorBoxId box, std::size_t count) {
  Box* b = find(box);
  if (b == nullptr || !b->open) {
    misuse.push_back("repeat of a box that is not open: " + std::to_string(box));
    return;
  }
  if (count != b->count + 1) {
    misuse.push_back("count " + std::to_string(count) + " after " + std::to_string(b->count));
  }
  b->count = count;
  b->raisedAt = ++raises_;
  texts.push_back(b->text);
}

std::vector<CollectedErrorBoxes::Box> CollectedErrorBoxes::openBoxes() const {
  std::vector<Box> open;
  std::copy_if(boxes_.begin(), boxes_.end(), std::back_inserter(open),
               [](const Box& b) { return b.open; });
  std::sort(open.begin(), open.end(),
            [](const Box& a, const Box& b) { return a.raisedAt < b.raisedAt; });
  return open;
}

void CollectedErrorBoxes::close(scene::ErrorBoxId box) {
  Box* b = find(box);
  if (b != nullptr && b->open) {
    b->open = false;
    --openCount_;
  }
}

void CollectedErrorBoxes::closeAll() {
  for (Box& box : boxes_) {
    box.open = false;
  }
  openCount_ = 0;
}

void CollectedErrorBoxes::forgetClosed() {
  std::vector<Box> open;
  std::copy_if(boxes_.begin(), boxes_.end(), std::back_inserter(open),
               [](const Box& b) { return b.open; });
  boxes_.swap(open);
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

CollectedErrorBoxes::Box* CollectedErrorBoxes::find(scene::ErrorBoxId box) {
  return findBox(boxes_, box);
}

const CollectedErrorBoxes::Box* CollectedErrorBoxes::find(scene::ErrorBoxId box) const {
  return findBox(boxes_, box);
}

}  // namespace platform::null
