// The stack of error boxes: what every platform's boxes decide.
#include "scene/ErrorBoxStack.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace scene {

namespace {

// Half-open test: the right and bottom edges lie outside r.
bool inside(Rect r, int x, int y) {
  return x >= r.left && x < r.right() && y >= r.top && y < r.bottom();
}

}  // namespace

ErrorBoxStack::ErrorBoxStack(Fallback fallback) : fallback_(std::move(fallback)) {}

ErrorBoxStack::ErrorBoxStack(std::unique_ptr<const Look> look, Rect over, Fallback fallback)
    : fallback_(std::move(fallback)), look_(std::move(look)), over_(over) {}

ErrorBoxStack::~ErrorBoxStack() = default;

ErrorBoxId ErrorBoxStack::open(std::string_view title, std::string_view text) {
  auto box = std::make_unique<Box>();
  // The id is taken from lastId_ but committed only once the window exists, so after a failed open
  // the next box gets the same id.
  box->id = lastId_ + 1;
  box->title = std::string(title);
  box->message = std::string(text);
  bool created = false;
  try {
    if (look_) {
      const Look::Size size = look_->sizeFor(box->message, box->count);
      const int cascade = look_->cascade(boxes_.size());
      // Centred on over_ and shifted by the cascade on both axes; without a look the box keeps its
      // default place and frame.
      box->place = {over_.left + (over_.width - size.width) / 2 + cascade,
                    over_.top + (over_.height - size.height) / 2 + cascade, size.width,
                    size.height};
      box->frame = Framebuffer(size.width, size.height);
      box->ok = look_->draw(box->frame, box->message, box->count, false);
    }
    // In the stack while its window is made: a window's first messages
    // already ask for its box.
    boxes_.push_back(std::move(box));
    const Box& opened = *boxes_.back();
    createWindow(opened);
    created = true;
    lastId_ = opened.id;
    raiseWindow(opened);
    paintWindow(opened, false);
    return opened.id;
  } catch (const std::exception& e) {
    // A box half made goes again, window and all.
    if (auto it = at(lastId_ + (created ? 0 : 1)); it != boxes_.end()) {
      if (created) {
        closeAt(it);
      } else {
        boxes_.erase(it);
      }
    }
    // Without a box the player would never see the message: keep it somewhere.
    fallback_(std::string(title) + ": " + std::string(text) + " (no error box: " + e.what() + ")");
    // 0 tells the caller no box opened; at() and find() never match it.
    return 0;
  }
}

void ErrorBoxStack::repeat(ErrorBoxId id, std::size_t count) {
  auto it = at(id);
  if (it == boxes_.end()) {
    return;
  }
  Box& box = **it;
  // The count is stored before any drawing, so a failing repaint still leaves the box holding it.
  box.count = count;
  try {
    bool resized = false;
    if (look_) {
      const Look::Size size = look_->sizeFor(box.message, box.count);
      // A box only grows: a frame 300 wide whose new layout asks for 280 stays 300, and the look
      // fills the whole frame either way.
      const int width = std::max(size.width, box.frame.width());
      const int height = std::max(size.height, box.frame.height());
      if (width != box.frame.width() || height != box.frame.height()) {
        box.frame = Framebuffer(width, height);
        box.place.width = width;
        box.place.height = height;
        resized = true;
      }
      // Redrawn with the stored pressing state so a held OK button stays drawn pressed.
      box.ok = look_->draw(box.frame, box.message, box.count, box.pressing);
    }
    paintWindow(box, resized);
  } catch (const std::exception& e) {
    fallback_(box.message + " (" + errorBoxRepeatNote(count) +
              " The box cannot say so: " + e.what() + ")");
  }
  // Every tick of a storm counts: only a player at the game window, whose
  // keys go to the box on top, has this box brought to the front.
  if (keyboardAtGame()) {
    // Rotating moves this box to the back, the top of the stack, keeping the others in their
    // order.
    std::rotate(it, it + 1, boxes_.end());
    raiseWindow(*boxes_.back());
  }
}

void ErrorBoxStack::keyDown(ErrorBoxId aimedAt, Key key) {
  if (!closesErrorBox(key)) {
    return;
  }
  auto it = at(aimedAt);
  // A key aimed at no known box closes the top one.
  if (it == boxes_.end() && !boxes_.empty()) {
    it = boxes_.end() - 1;
  }
  if (it != boxes_.end()) {
    closeAt(it);
  }
}

void ErrorBoxStack::close(ErrorBoxId box) {
  if (auto it = at(box); it != boxes_.end()) {
    closeAt(it);
  }
}

void ErrorBoxStack::closeTop() {
  if (!boxes_.empty()) {
    closeAt(boxes_.end() - 1);
  }
}

void ErrorBoxStack::closeAll() {
  while (!boxes_.empty()) {
    closeTop();
  }
}

// Only a press on the OK button is taken, and only when the look draws the boxes; true means the
// press was consumed.
bool ErrorBoxStack::pointerDown(ErrorBoxId id, int x, int y) {
  auto it = at(id);
  if (!look_ || it == boxes_.end() || !inside((*it)->ok, x, y)) {
    return false;
  }
  Box& box = **it;
  box.pressing = true;
  look_->drawButton(box.frame, box.ok, true);
  paintWindow(box, false);
  return true;
}

bool ErrorBoxStack::pointerUp(ErrorBoxId id, int x, int y) {
  auto it = at(id);
  // A release counts only after a press on this box's button; released outside it, the button is
  // redrawn raised and the box stays.
  if (!look_ || it == boxes_.end() || !(*it)->pressing) {
    return false;
  }
  Box& box = **it;
  box.pressing = false;
  if (inside(box.ok, x, y)) {
    closeAt(it);
  } else {
    look_->drawButton(box.frame, box.ok, false);
    paintWindow(box, false);
  }
  return true;
}

const ErrorBoxStack::Box* ErrorBoxStack::find(ErrorBoxId id) const {
  // The same lookup as at(), read-only; id 0 matches nothing.
  auto it = std::find_if(boxes_.begin(), boxes_.end(),
                         [id](const auto& b) { return id != 0 && b->id == id; });
  return it == boxes_.end() ? nullptr : it->get();
}

// In stack order, bottom first and the top box last.
std::vector<const ErrorBoxStack::Box*> ErrorBoxStack::openBoxes() const {
  std::vector<const Box*> open;
  open.reserve(boxes_.size());
  for (const auto& box : boxes_) {
    open.push_back(box.get());
  }
  return open;
}

ErrorBoxStack::Boxes::iterator ErrorBoxStack::at(ErrorBoxId id) {
  return std::find_if(boxes_.begin(), boxes_.end(),
                      [id](const auto& b) { return id != 0 && b->id == id; });
}

void ErrorBoxStack::closeAt(Boxes::iterator it) {
  // Moved out before the erase so closeWindow still gets the box, together with the new top box,
  // or nullptr when none remain.
  const std::unique_ptr<Box> closed = std::move(*it);
  boxes_.erase(it);
  closeWindow(*closed, boxes_.empty() ? nullptr : boxes_.back().get());
}

}  // namespace scene
