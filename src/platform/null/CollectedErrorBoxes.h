// Error boxes on the null platform: nobody sees them, so they are kept, and
// whoever runs the game (a tool, a benchmark) prints or closes them.
#pragma once

#include <cstddef>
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
    std::size_t count = 1;  // times its message was raised while it was open
    bool open = true;
  };

  // A box's id is its place in boxes(), counted from 1.
  scene::ErrorBoxId open(std::string_view title, std::string_view text) override;
  bool isOpen(scene::ErrorBoxId box) const override;
  void repeat(scene::ErrorBoxId box, std::size_t count) override;
  // As on the desktop, an open box keeps keys from the game until it closes.
  bool anyOpen() const override { return openCount_ > 0; }

  // Closes every open box, as a player pressing OK on each would; the
  // messages stay kept.
  void closeAll();

  // Every box ever opened, oldest first, open or closed.
  const std::vector<Box>& boxes() const { return boxes_; }
  // Writes every box kept, one line each: "title: text", and the repeat note
  // after the text of a box raised more than once.
  void print(std::ostream& out) const;

 private:
  std::vector<Box> boxes_;
  std::size_t openCount_ = 0;
};

}  // namespace platform::null
