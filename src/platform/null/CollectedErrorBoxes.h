// Error boxes on the null platform: nobody sees them, so they are kept, and
// whoever runs the game (a tool, a benchmark, a test) looks at them, prints
// them or closes them, as a player would. Which box is on top, what a repeat
// or a key does to it, is the core's scene::ErrorBoxStack, as everywhere.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "scene/ErrorBoxStack.h"

namespace platform::null {

class CollectedErrorBoxes final : public scene::ErrorBoxStack {
 public:
  struct Box {
    std::string title;
    std::string text;
    scene::ErrorBoxId id = 0;
    std::size_t count = 1;  // times its message was raised while it was open
    bool open = true;
  };

  // Counts the repeat and keeps the message again in `texts`, as a box of its
  // own would have; the box comes to the front (the end of openBoxes()). A
  // repeat that breaks the seam's contract changes nothing and is written to
  // `misuse`.
  void repeat(scene::ErrorBoxId box, std::size_t count) override;

  // The open boxes, a copy: the one at the back is in front, the one raised
  // longest ago at the front.
  std::vector<Box> openBoxes() const;
  // Drops the closed boxes kept, giving their memory back: for long runs that
  // watch the heap.
  void forgetClosed();

  // Every box kept, oldest first, open or closed.
  const std::vector<Box>& boxes() const { return boxes_; }
  // Writes every box kept, one line each: "title: text", and the repeat note
  // after the text of a box raised more than once.
  void print(std::ostream& out) const;

  std::vector<std::string> texts;   // every message raised, in order, repeats included
  std::vector<std::string> misuse;  // broken promises of the seam

 private:
  void createWindow(const ErrorBoxStack::Box& box) override;
  void paintWindow(const ErrorBoxStack::Box&, bool) override {}
  void raiseWindow(const ErrorBoxStack::Box&) override {}
  void closeWindow(const ErrorBoxStack::Box& closed, const ErrorBoxStack::Box* next) override;
  // Nobody is elsewhere: a repeat always comes to the front.
  bool keyboardAtGame() const override { return true; }

  Box* kept(scene::ErrorBoxId box);

  std::vector<Box> boxes_;
};

}  // namespace platform::null
