// Recording stand-ins for the platform seams: they remember what the game
// asked for, so a test can look.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/null/BlockText.h"
#include "scene/ErrorBoxes.h"
#include "scene/Sound.h"

namespace testing_support {

class RecordingSound final : public scene::SoundPlayer {
 public:
  void play(std::string_view fileName) override { played.emplace_back(fileName); }
  std::vector<std::string> played;
};

class RecordingErrorBoxes final : public scene::ErrorBoxes {
 public:
  struct Box {
    std::string title;
    std::string text;
    scene::ErrorBoxId id = 0;
    std::size_t count = 1;  // times its message was raised while it was open
  };
  scene::ErrorBoxId open(std::string_view title, std::string_view text) override {
    open_.push_back({std::string(title), std::string(text), ++lastId_});
    texts.emplace_back(text);
    return lastId_;
  }
  bool isOpen(scene::ErrorBoxId id) const override { return find(id) != open_.end(); }
  // Counts the repeat and records the message again, like a box of its own
  // would have; the box moves to the front (the end of openBoxes()). A repeat
  // that breaks the seam's contract is written to `misuse`.
  void repeat(scene::ErrorBoxId id, std::size_t count) override {
    auto it = find(id);
    if (it == open_.end()) {
      misuse.push_back("repeat of a box that is not open: " + std::to_string(id));
      return;
    }
    if (count != it->count + 1) {
      misuse.push_back("count " + std::to_string(count) + " after " + std::to_string(it->count));
    }
    it->count = count;
    texts.push_back(it->text);
    std::rotate(it, it + 1, open_.end());
  }
  bool anyOpen() const override { return !open_.empty(); }
  // Oldest first; a repeated box moves to the end, as it comes to the front.
  const std::vector<Box>& openBoxes() const { return open_; }
  // Closes one box, as the player pressing its OK button.
  void close(scene::ErrorBoxId id) {
    std::erase_if(open_, [id](const Box& b) { return b.id == id; });
  }
  // Closing them gives their memory back too, so long runs can watch the heap.
  void closeAll() { std::vector<Box>().swap(open_); }

  std::vector<std::string> texts;   // every message raised, in order, repeats included
  std::vector<std::string> misuse;  // broken promises of the seam

 private:
  std::vector<Box>::iterator find(scene::ErrorBoxId id) {
    return std::find_if(open_.begin(), open_.end(), [id](const Box& b) { return b.id == id; });
  }
  std::vector<Box>::const_iterator find(scene::ErrorBoxId id) const {
    return std::find_if(open_.begin(), open_.end(), [id](const Box& b) { return b.id == id; });
  }

  std::vector<Box> open_;
  scene::ErrorBoxId lastId_ = 0;
};

// Text as blocks, the null platform's own: tests measure captions in its cells.
using BlockText = platform::null::BlockText;

// Text as anti-aliased ink: the size BlockText gives, every pixel partly
// covered. Coverage steps through `levels` along each row, one level a pixel,
// and each row starts one level further on, so that every level meets the
// drawing at many places and a mask read with the wrong stride shows.
// `levels` must not be empty.
class ShadedText final : public scene::TextRasteriser {
 public:
  explicit ShadedText(std::vector<std::uint8_t> levels) : levels_(std::move(levels)) {}

  // The coverage this fake gives the pixel at (x, y) of a text image.
  std::uint8_t coverageAt(int x, int y) const {
    return levels_[static_cast<std::size_t>(x + y) % levels_.size()];
  }

  scene::TextImage render(std::string_view text, const scene::Font& font) const override;

 private:
  std::vector<std::uint8_t> levels_;
};

}  // namespace testing_support
