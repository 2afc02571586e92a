// Counting flashes: each pixel's transitions, then each field's, then each
// field's busiest second (see FlashCheck.h for the rules).
#include "scene/FlashCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

namespace scene {

namespace {

constexpr std::chrono::seconds kOneSecond{1};
// Changes that are 0.1 up to rounding count as 0.1.
constexpr double kSlack = 1e-6;

// sRGB's 8-bit levels, linear.
const std::array<double, 256>& linearLevels() {
  static const std::array<double, 256> levels = [] {
    std::array<double, 256> l{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      l[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return l;
  }();
  return levels;
}

struct Linear {
  double r, g, b;
};
Linear linear(Colour c) {
  const auto& l = linearLevels();
  return {l[(c >> 16) & 0xFF], l[(c >> 8) & 0xFF], l[c & 0xFF]};
}

bool saturatedRed(const Linear& c) {
  const double sum = c.r + c.g + c.b;
  return sum > 0 && c.r / sum >= 0.8;
}

// CIE 1976 u'v' of a linear sRGB colour; black has the white point's.
std::pair<double, double> chromaticity(const Linear& c) {
  const double x = 0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b;
  const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
  const double z = 0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b;
  const double d = x + 15 * y + 3 * z;
  if (d <= 0) {
    return {0.1978, 0.4683};
  }
  return {4 * x / d, 9 * y / d};
}

// Whether a change from `a` to `b` is a red transition.
bool redTransition(Colour a, Colour b) {
  const Linear la = linear(a);
  const Linear lb = linear(b);
  if (!saturatedRed(la) && !saturatedRed(lb)) {
    return false;
  }
  const auto [ua, va] = chromaticity(la);
  const auto [ub, vb] = chromaticity(lb);
  if (std::hypot(ua - ub, va - vb) > 0.2) {
    return true;
  }
  const double redA = std::max(0.0, (la.r - la.g - la.b) * 320);
  const double redB = std::max(0.0, (lb.r - lb.g - lb.b) * 320);
  return std::abs(redA - redB) > 20;
}

}  // namespace

double relativeLuminance(Colour colour) {
  const Linear c = linear(colour);
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

bool FlashFigures::passes() const {
  return mostTransitionsPerSecond <= FlashCheck::kMostTransitionsPerSecond;
}

FlashCheck::FlashCheck(int widthPx, int heightPx, std::vector<int> scales)
    : width_(widthPx), height_(heightPx) {
  if (widthPx <= 0 || heightPx <= 0) {
    throw std::invalid_argument("FlashCheck: an empty frame");
  }
  const std::size_t n = static_cast<std::size_t>(widthPx) * heightPx;
  last_.assign(n, 0);
  low_.assign(n, 0);
  high_.assign(n, 0);
  run_.assign(n, Run::None);
  moved_.assign(n, 0);
  sums_.assign(static_cast<std::size_t>(widthPx + 1) * (heightPx + 1), 0);
  for (const int s : scales) {
    if (s <= 0) {
      throw std::invalid_argument("FlashCheck: a scale below 1");
    }
    Scale scale;
    scale.scale = s;
    scale.fieldWidthPx = std::min((kFieldWidthPx + s - 1) / s, widthPx);
    scale.fieldHeightPx = std::min((kFieldHeightPx + s - 1) / s, heightPx);
    const int step = std::max(1, kFieldStepPx / s);
    // The corners every step, and the last one that fits, so that the right
    // and bottom edges are in a field too.
    auto corners = [step](int room) {
      std::vector<int> at;
      for (int p = 0; p < room; p += step) {
        at.push_back(p);
      }
      at.push_back(room);
      return at;
    };
    for (const int top : corners(heightPx - scale.fieldHeightPx)) {
      for (const int left : corners(widthPx - scale.fieldWidthPx)) {
        scale.fields.push_back(Field{left, top, {}, {}});
      }
    }
    scales_.push_back(std::move(scale));
  }
}

bool FlashCheck::add(std::span<const Colour> pixels, Time shownAt) {
  if (pixels.size() != last_.size()) {
    throw std::invalid_argument("FlashCheck: a frame of another size");
  }
  if (first_) {
    first_ = false;
    std::copy(pixels.begin(), pixels.end(), last_.begin());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      low_[i] = high_[i] = static_cast<float>(relativeLuminance(pixels[i]));
    }
    return true;
  }
  bool changed = false;
  bool anyGeneral = false;
  bool anyRed = false;
  std::fill(moved_.begin(), moved_.end(), 0);
  std::vector<std::uint8_t> red(moved_.size(), 0);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Colour now = pixels[i];
    if (now == last_[i]) {
      continue;  // no change, no transition
    }
    changed = true;
    if (redTransition(last_[i], now)) {
      red[i] = 1;
      anyRed = true;
    }
    last_[i] = now;
    const auto l = static_cast<float>(relativeLuminance(now));
    float& low = low_[i];
    float& high = high_[i];
    low = std::min(low, l);
    high = std::max(high, l);
    const bool rose = l - low >= kLeastLuminanceChange - kSlack && low < kDarkerBelow;
    const bool fell = high - l >= kLeastLuminanceChange - kSlack && l < kDarkerBelow;
    Run& run = run_[i];
    // After a rise only a fall from its peak counts, and after a fall only a
    // rise from its valley.
    if (rose && run != Run::Rising) {
      run = Run::Rising;
    } else if (fell && run != Run::Falling) {
      run = Run::Falling;
    } else {
      continue;
    }
    // A new peak or valley: the run starts again from here.
    low = high = l;
    moved_[i] = 1;
    anyGeneral = true;
  }
  if (anyGeneral) {
    noteFields(shownAt, false);
  }
  if (anyRed) {
    moved_.swap(red);
    noteFields(shownAt, true);
    moved_.swap(red);
  }
  return changed;
}

void FlashCheck::noteFields(Time shownAt, bool red) {
  // The summed-area table of the pixels that moved.
  const std::size_t stride = static_cast<std::size_t>(width_) + 1;
  for (int y = 0; y < height_; ++y) {
    std::uint32_t row = 0;
    for (int x = 0; x < width_; ++x) {
      row += moved_[static_cast<std::size_t>(y) * width_ + x];
      sums_[(y + 1) * stride + x + 1] = sums_[y * stride + x + 1] + row;
    }
  }
  constexpr double kFieldArea = double{kFieldWidthPx} * kFieldHeightPx;
  for (Scale& s : scales_) {
    FlashFigures& figures = red ? s.result.red : s.result.general;
    const double pixelArea = static_cast<double>(s.scale) * s.scale;
    for (Field& f : s.fields) {
      // A field at ×2 is rounded up to whole pixels of the game, and may so
      // count a little more than the whole of itself.
      const double share = std::min(
          1.0, countIn(f.left, f.top, s.fieldWidthPx, s.fieldHeightPx) * pixelArea / kFieldArea);
      if (share > figures.worstShare) {
        figures.worstShare = share;
        figures.worstShareAt = shownAt;
      }
      if (share <= 0) {
        continue;
      }
      Field::Moves& moves = red ? f.red : f.general;
      const Time secondAgo = shownAt - kOneSecond;
      while (!moves.shares.empty() && moves.shares.front().first <= secondAgo) {
        moves.shares.pop_front();
      }
      moves.shares.emplace_back(shownAt, static_cast<float>(share));
      // A second's seventh largest share is at most the share of its last
      // frame's: only a frame above the figure so far can raise it.
      constexpr auto kSeventh = static_cast<std::size_t>(kMostTransitionsPerSecond);
      if (share > figures.flashingShare && moves.shares.size() > kSeventh) {
        std::vector<float> sorted;
        sorted.reserve(moves.shares.size());
        for (const auto& entry : moves.shares) {
          sorted.push_back(entry.second);
        }
        std::nth_element(sorted.begin(), sorted.begin() + kSeventh, sorted.end(), std::greater<>());
        figures.flashingShare = std::max(figures.flashingShare, double{sorted[kSeventh]});
      }
      if (share < kLeastFlashingShare) {
        continue;
      }
      while (!moves.counted.empty() && moves.counted.front() <= secondAgo) {
        moves.counted.pop_front();
      }
      moves.counted.push_back(shownAt);
      if (static_cast<int>(moves.counted.size()) > figures.mostTransitionsPerSecond) {
        figures.mostTransitionsPerSecond = static_cast<int>(moves.counted.size());
        figures.busiestSecondFrom = moves.counted.front();
      }
    }
  }
}

std::uint32_t FlashCheck::countIn(int left, int top, int width, int height) const {
  const std::size_t stride = static_cast<std::size_t>(width_) + 1;
  const auto at = [&](int x, int y) { return sums_[static_cast<std::size_t>(y) * stride + x]; };
  return at(left + width, top + height) - at(left, top + height) - at(left + width, top) +
         at(left, top);
}

FlashResult FlashCheck::result(int scale) const {
  for (const Scale& s : scales_) {
    if (s.scale == scale) {
      return s.result;
    }
  }
  throw std::invalid_argument("FlashCheck: a scale not checked");
}

}  // namespace scene
