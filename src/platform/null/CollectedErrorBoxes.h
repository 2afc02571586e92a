// Error boxes on the null platform: nobody sees them, so they are kept, and
// whoever runs the game (a tool, a benchmark, a test) looks at them, prints
// them or closes them, as a player would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "scene/ErrorBoxes.h"

namespace platform::null {

class CollectedErrorBoxes final : public scene::ErrorBoxes {
 public:
  struct Box {
    std::string title;
    std::string text;
    scene::ErrorBoxId id = 0;
    std::size_t count = 1;  // times its message was raised while it was open
    bool open = true;
    std::uint64_t raisedAt = 0;  // when it last came to the front, in raises counted
  };

  // Ids count from 1, in the order the boxes opened.
  scene::ErrorBoxId open(std::string_view title, std::string_view text) override;
  bool isOpen(scene::ErrorBoxId box) const override;
  // Counts the repeat and keeps the message again in `texts`, as a box of its
  // own would have; the box comes to the front (the end of openBoxes()). A
  // repeat that breaks the seam's contract changes nothing and is written to
  // `misuse`.
  void repeat(scene::ErrorBoxId box, std::size_t count) override;
  // As on the desktop, an open box keeps keys from the game until it closes.
  bool anyOpen() const override { return openCount_ > 0; }

  // The open boxes, a copy: the one at the back is in front, the one raised
  // longest ago at the front.
  std::vector<Box> openBoxes() const;
  // Closes one box, or every open one, as the player pressing OK would; the
  // boxes and their messages stay kept.
  void close(scene::ErrorBoxId box);
  void closeAll();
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
  Box* find(scene::ErrorBoxId box);
  const Box* find(scene::ErrorBoxId box) const;

  std::vector<Box> boxes_;
  std::size_t openCount_ = 0;
  scene::ErrorBoxId lastId_ = 0;
  std::uint64_t raises_ = 0;
};

}  // namespace platform::null
