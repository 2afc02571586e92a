// Recording stand-ins for the platform seams: they remember what the game
// asked for, so a test can look.
#pragma once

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
  };
  void open(std::string_view title, std::string_view text) override {
    open_.push_back({std::string(title), std::string(text)});
    texts.emplace_back(text);
  }
  bool anyOpen() const override { return !open_.empty(); }
  const std::vector<Box>& openBoxes() const { return open_; }
  // Closing them gives their memory back too, so long runs can watch the heap.
  void closeAll() { std::vector<Box>().swap(open_); }

  std::vector<std::string> texts;  // every box ever opened, in order

 private:
  std::vector<Box> open_;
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
