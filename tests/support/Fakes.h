// Recording stand-ins for the platform seams: they remember what the game
// asked for, so a test can look. The error boxes are the null platform's own
// (platform/null/CollectedErrorBoxes.h), which keep everything already.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/null/BlockText.h"
#include "scene/Sound.h"
#include "scene/Text.h"

namespace testing_support {

class RecordingSound final : public scene::SoundPlayer {
 public:
  void play(std::string_view fileName) override { played.emplace_back(fileName); }
  std::vector<std::string> played;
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
