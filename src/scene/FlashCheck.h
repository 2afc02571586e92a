// Whether a run of frames is safe to watch for a player with photosensitive
// epilepsy, by WCAG 2.3.1 "Three Flashes or Below Threshold": no more than
// three general flashes and no more than three red flashes in any one second,
// unless the flashing covers less than a quarter of every 10° field (a 341 x
// 256 rectangle of the screen).
//
// The frames are those the display shows, each from its present time until
// the next one. How we count, erring on the side of counting a flash:
// - a pixel's general transition is a change in relative luminance (sRGB) of
//   0.1 or more, from the last peak or valley, where the darker state is below
//   0.8; a pixel's transitions so alternate (a rise, then a fall);
// - a pixel's red transition is a change between two frames to or from a
//   saturated red (R / (R + G + B) >= 0.8, linear R, G, B), when the two
//   differ by more than 0.2 in CIE 1976 u'v' or by more than 20 in
//   (R - G - B) x 320 (negatives as 0): today's working definition and the
//   older one, either (frame to frame: the game's pictures change at once,
//   and a fade into red in small steps is not counted as a red flash);
// - a field makes a transition at a frame when the pixels making one there
//   cover 25 % or more of it, whichever pixels they are; fields are taken
//   with their corner every 8 px of the screen, and at a scale of ×2 (each
//   pixel of the game a 2 x 2 block) a field is 171 x 128 pixels of the game
//   (rounded up);
// - two transitions are a flash, and a field whose transitions in any one
//   second (from one moment up to, not including, the same moment a second
//   later) are more than six (3.5 flashes) fails.
// The area around the game is black and still, so only fields inside the game
// are taken; a game smaller than a field is one field, over the whole field's
// area.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <utility>
#include <vector>

#include "bitmap/Picture.h"
#include "scene/Clock.h"
#include "scene/Framebuffer.h"

namespace scene {

// The figures of one kind of flash (general or red) at one scale.
struct FlashFigures {
  // The most transitions any field made in any one second, counting only
  // frames where they covered 25 % or more of it; flashes are half as many.
  int mostTransitionsPerSecond = 0;
  // The largest share of a field (0 to 1) that kept flashing: over which a
  // field made more than six transitions in one second (the seventh largest
  // share of its transitions in that second). Under 0.25 passes.
  double flashingShare = 0;
  // The largest share of a field (0 to 1) whose pixels made a transition at
  // one frame, once or often, and when that frame was shown.
  double worstShare = 0;
  Time worstShareAt{0};
  // Where the one second with the most transitions began.
  Time busiestSecondFrom{0};

  double flashesPerSecond() const { return mostTransitionsPerSecond / 2.0; }
  bool passes() const;
};

struct FlashResult {
  FlashFigures general;
  FlashFigures red;
  bool passes() const { return general.passes() && red.passes(); }
};

class FlashCheck {
 public:
  static constexpr int kFieldWidthPx = 341;
  static constexpr int kFieldHeightPx = 256;
  static constexpr double kLeastFlashingShare = 0.25;
  static constexpr int kMostTransitionsPerSecond = 6;  // three flashes
  static constexpr int kFieldStepPx = 8;
  static constexpr double kLeastLuminanceChange = 0.1;
  static constexpr double kDarkerBelow = 0.8;

  // Frames of `widthPx` x `heightPx`, shown at each of `scales` (1, 2...).
  FlashCheck(int widthPx, int heightPx, std::vector<int> scales);

  // The frame on screen from `shownAt` (later than the frame before) until
  // the next one, row-major, widthPx x heightPx. Returns whether it differs
  // from the frame before (the first frame differs from nothing).
  bool add(std::span<const Colour> pixels, Time shownAt);
  bool add(const Framebuffer& frame, Time shownAt) { return add(frame.pixels(), shownAt); }

  // The figures so far at `scale`, one of those given.
  FlashResult result(int scale) const;

 private:
  struct Field {
    int left = 0;  // pixels of the game
    int top = 0;
    struct Moves {
      std::deque<Time> counted;  // its transitions of the last second
      // The share of it that moved at each frame of the last second.
      std::deque<std::pair<Time, float>> shares;
    };
    Moves general;
    Moves red;
  };
  struct Scale {
    int scale = 1;
    int fieldWidthPx = 0;  // pixels of the game
    int fieldHeightPx = 0;
    std::vector<Field> fields;
    FlashResult result;
  };
  enum class Run : std::int8_t { None, Rising, Falling };

  void noteFields(Time shownAt, bool red);
  std::uint32_t countIn(int left, int top, int width, int height) const;

  int width_;
  int height_;
  bool first_ = true;
  std::vector<Colour> last_;
  // Each pixel's general run: its lowest and highest relative luminance since
  // its last transition, and which way that transition went.
  std::vector<float> low_;
  std::vector<float> high_;
  std::vector<Run> run_;
  std::vector<std::uint8_t> moved_;  // the pixels making a transition in this frame
  std::vector<std::uint32_t> sums_;  // summed-area table of moved_, (w + 1) x (h + 1)
  std::vector<Scale> scales_;
};

// sRGB relative luminance of a colour, 0 (black) to 1 (white).
double relativeLuminance(Colour colour);

}  // namespace scene
