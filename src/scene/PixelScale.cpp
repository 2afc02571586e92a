// The factor a large screen asks for, and the crisp copy at that factor.
#include "scene/PixelScale.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace scene {
namespace {

// 96 dots per inch is the size the game was drawn for.
constexpr long kBaseDpi = 96;
// From one and a half times that on, the game is too small at its own size.
constexpr long kLargeDpi = 144;

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Writes `count` pixels from `source`, each `scale` times over, from `out`;
// returns the end of what it wrote. Scale 2 is the usual one on a large
// screen, so it gets a loop of its own.
std::uint32_t* expandRow(const Colour* source, int count, int scale, std::uint32_t* out) {
  if (scale == 1) {
    return std::copy_n(source, count, out);
  }
  if (scale == 2) {
    for (int i = 0; i < count; ++i) {
      out[0] = source[i];
      out[1] = source[i];
      out += 2;
    }
    return out;
  }
  for (int i = 0; i < count; ++i) {
    out = std::fill_n(out, scale, source[i]);
  }
  return out;
}

}  // namespace

std::optional<int> parsePixelScale(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() == '+' || text.front() == '-') {
    return std::nullopt;
  }
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < 1 || value > kMaxPixelScale) {
    return std::nullopt;
  }
  return value;
}

int desktopPixelScale(std::string_view gdkScale, std::string_view xftDpi) {
  if (const std::optional<int> scale = parsePixelScale(trimmed(gdkScale))) {
    return *scale;
  }
  // Only the whole dots per inch matter (144 and both divisions by 96 are
  // whole), so "192" and "192.5" read alike; a fraction must be digits.
  std::string_view dpiText = trimmed(xftDpi);
  if (const std::size_t point = dpiText.find('.'); point != std::string_view::npos) {
    const std::string_view fraction = dpiText.substr(point + 1);
    if (fraction.find_first_not_of("0123456789") != std::string_view::npos) {
      return 1;
    }
    dpiText = dpiText.substr(0, point);
  }
  long dpi = 0;
  const char* end = dpiText.data() + dpiText.size();
  const auto [stop, error] = std::from_chars(dpiText.data(), end, dpi);
  if (dpiText.empty() || dpiText.front() == '-' || error != std::errc() || stop != end ||
      dpi < kLargeDpi) {
    return 1;
  }
  return static_cast<int>(std::min<long>(std::max<long>(2, dpi / kBaseDpi), kMaxPixelScale));
}

int largestFittingScale(int frameWidth, int frameHeight, int width, int height) {
  if (frameWidth <= 0 || frameHeight <= 0) {
    return 1;
  }
  return std::clamp(std::min(width / frameWidth, height / frameHeight), 1, kMaxPixelScale);
}

WindowScale chooseWindowScale(int asked, int desktop, int clientWidth, int clientHeight,
                              const std::optional<Rect>& usable) {
  WindowScale chosen;
  chosen.scale = asked > 0 ? asked : std::max(desktop, 1);
  if (chosen.scale == 1 || !usable) {
    return chosen;
  }
  const int fitting = largestFittingScale(clientWidth, clientHeight, usable->width, usable->height);
  if (fitting >= chosen.scale) {
    return chosen;
  }
  if (asked > 0) {
    const auto size = [](int width, int height) {
      return std::to_string(width) + " x " + std::to_string(height);
    };
    chosen.notice = "--scale " + std::to_string(asked) + " would make a " +
                    size(clientWidth * asked, clientHeight * asked) +
                    " window, but the screen has room for " + size(usable->width, usable->height) +
                    "; using --scale " + std::to_string(fitting);
  }
  chosen.scale = fitting;
  return chosen;
}

FramePlacement placeFrame(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
  FramePlacement placement;
  placement.scale = largestFittingScale(frameWidth, frameHeight, windowWidth, windowHeight);
  placement.area.width = frameWidth * placement.scale;
  placement.area.height = frameHeight * placement.scale;
  placement.area.left = std::max(0, (windowWidth - placement.area.width) / 2);
  placement.area.top = std::max(0, (windowHeight - placement.area.height) / 2);
  return placement;
}

void scaleFrame(const Framebuffer& frame, int scale, std::uint32_t* target, int targetPitch,
                int targetWidth, int targetHeight, int left, int top) {
  if (scale < 1) {
    return;
  }
  const Rect area{left, top, frame.width() * scale, frame.height() * scale};
  const Rect shown = area.intersect({0, 0, targetWidth, targetHeight});
  if (shown.empty()) {
    return;
  }
  const auto rowAt = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target) +
                                            static_cast<std::ptrdiff_t>(y) * targetPitch);
  };
  const std::size_t rowBytes = static_cast<std::size_t>(shown.width) * sizeof(std::uint32_t);
  int y = shown.top;
  while (y < shown.bottom()) {
    const int sourceRow = (y - top) / scale;
    const Colour* source =
        frame.pixels().data() + static_cast<std::size_t>(sourceRow) * frame.width();
    // One row of blocks is drawn, then copied for the block's other rows.
    std::uint32_t* first = rowAt(y) + shown.left;
    std::uint32_t* out = first;
    std::uint32_t* const end = first + shown.width;
    int sourceColumn = (shown.left - left) / scale;
    if (const int cut = (shown.left - left) % scale; cut != 0) {  // a block cut on the left
      out =
          std::fill_n(out, std::min<std::ptrdiff_t>(scale - cut, end - out), source[sourceColumn]);
      ++sourceColumn;
    }
    const int whole = static_cast<int>((end - out) / scale);
    out = expandRow(source + sourceColumn, whole, scale, out);
    if (out < end) {  // a block cut on the right
      std::fill(out, end, source[sourceColumn + whole]);
    }
    const int blockEnd = std::min(shown.bottom(), top + (sourceRow + 1) * scale);
    for (++y; y < blockEnd; ++y) {
      std::memcpy(rowAt(y) + shown.left, first, rowBytes);
    }
  }
}

}  // namespace scene
