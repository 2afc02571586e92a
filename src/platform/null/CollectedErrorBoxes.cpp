// Keeping, closing and printing the boxes nobody sees.
#include "platform/null/CollectedErrorBoxes.h"

#include <algorithm>
#include <iterator>
#include <ostream>

namespace platform::null {

void CollectedErrorBoxes::createWindow(const ErrorBoxStack::Box& box) {
  // Each new box starts with a count of one and open. The id lookup in kept() needs boxes_ to stay
  // in rising id order.
  boxes_.push_back({box.title, box.message, box.id, 1, true});
  texts.push_back(box.message);
}

void CollectedErrorBoxes::repeat(scene::ErrorBoxId box, std::size_t count) {
  const ErrorBoxStack::Box* open = find(box);
  if (open == nullptr) {
    misuse.push_back("repeat of a box that is not open: " + std::to_string(box));
    return;
  }
  // The open box's count must go up by exactly one. Any other count is noted in misuse, and the
  // repeat still goes ahead.
  if (count != open->count + 1) {
    misuse.push_back("count " + std::to_string(count) + " after " + std::to_string(open->count));
  }
  ErrorBoxStack::repeat(box, count);
  if (Box* b = kept(box)) {
    b->count = count;
    texts.push_back(b->text);
  }
}

void CollectedErrorBoxes::closeWindow(const ErrorBoxStack::Box& closed, const ErrorBoxStack::Box*) {
  // A closed box stays in boxes_, only marked closed, so print still shows it until forgetClosed.
  if (Box* b = kept(closed.id)) {
    b->open = false;
  }
}

std::vector<CollectedErrorBoxes::Box> CollectedErrorBoxes::openBoxes() const {
  std::vector<Box> open;
  // Built from the stack's own open list rather than boxes_, so the order is the stack's, front
  // box last.
  for (const ErrorBoxStack::Box* box : ErrorBoxStack::openBoxes()) {
    open.push_back({box->title, box->message, box->id, box->count, true});
  }
  return open;
}

void CollectedErrorBoxes::forgetClosed() {
  std::vector<Box> open;
  std::copy_if(boxes_.begin(), boxes_.end(), std::back_inserter(open),
               [](const Box& b) { return b.open; });
  // The swap leaves the old buffer in `open`, which frees it on return; copy_if keeps the id
  // order.
  boxes_.swap(open);
}

void CollectedErrorBoxes::print(std::ostream& out) const {
  for (const Box& box : boxes_) {
    out << box.title << ": " << box.text;
    // A box raised only once gets no repeat note.
    if (box.count > 1) {
      out << ' ' << scene::errorBoxRepeatNote(box.count);
    }
    out << '\n';
  }
}

// The boxes are kept in the order of their ids, which a forgotten box leaves
// gaps in.
CollectedErrorBoxes::Box* CollectedErrorBoxes::kept(scene::ErrorBoxId box) {
  // A binary search on id gives null for an id never kept or already forgotten.
  auto it = std::lower_bound(boxes_.begin(), boxes_.end(), box,
                             [](const Box& b, scene::ErrorBoxId wanted) { return b.id < wanted; });
  return it != boxes_.end() && it->id == box ? &*it : nullptr;
}

}  // namespace platform::null
