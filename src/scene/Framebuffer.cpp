// Clipped pixel operations on the client framebuffer.
#include "scene/Framebuffer.h"

#include <algorithm>
#include <cstring>

namespace scene {

Rect Rect::intersect(const Rect& other) const {
  const int l = std::max(left, other.left);
  const int t = std::max(top, other.top);
  const int r = std::min(right(), other.right());
  const int b = std::min(bottom(), other.bottom());
  return {l, t, std::max(0, r - l), std::max(0, b - t)};
}

Framebuffer::Framebuffer(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Framebuffer::fill(Colour colour) {
  fillRect(bounds(), colour);
}

void Framebuffer::fillRect(Rect area, Colour colour) {
  const Rect r = area.intersect(bounds());
  if (r.empty()) {
    return;
  }
  // One row by hand, the others copied from it: the copy runs at memory speed
  // where a plain fill loop of 32-bit pixels does not.
  Colour* first = &pixels_[static_cast<std::size_t>(r.top) * width_ + r.left];
  std::fill(first, first + r.width, colour);
  const std::size_t rowBytes = static_cast<std::size_t>(r.width) * sizeof(Colour);
  for (int y = r.top + 1; y < r.bottom(); ++y) {
    std::memcpy(&pixels_[static_cast<std::size_t>(y) * width_ + r.left], first, rowBytes);
  }
}

namespace {

// dst[x] = src[x] unless src[x] is the key colour. Eight pixels at a time, all
// read before any is written and chosen by a select rather than a branch, so
// that the compiler makes vector blends of it (sprite edges then cost no
// mispredicted branches either).
void blendKeyed(const Colour* src, Colour* dst, int width, Colour key) {
  constexpr int kLanes = 8;
  int x = 0;
  for (; x + kLanes <= width; x += kLanes) {
    Colour from[kLanes];
    Colour to[kLanes];
    std::memcpy(from, src + x, sizeof from);
    std::memcpy(to, dst + x, sizeof to);
    for (int k = 0; k < kLanes; ++k) {
      to[k] = from[k] == key ? to[k] : from[k];
    }
    std::memcpy(dst + x, to, sizeof to);
  }
  for (; x < width; ++x) {
    dst[x] = src[x] == key ? dst[x] : src[x];
  }
}

}  // namespace

void Framebuffer::drawPicture(const Picture& picture, int left, int top, Rect clip,
                              bool transparent) {
  const Rect r = Rect{left, top, picture.width, picture.height}.intersect(clip).intersect(bounds());
  if (r.empty()) {
    return;
  }
  const Colour key = picture.keyColour;
  for (int y = r.top; y < r.bottom(); ++y) {
    const Colour* src = &picture.pixels[static_cast<std::size_t>(y - top) * picture.width +
                                        static_cast<std::size_t>(r.left - left)];
    Colour* dst = &pixels_[static_cast<std::size_t>(y) * width_ + r.left];
    if (!transparent) {
      std::memcpy(dst, src, static_cast<std::size_t>(r.width) * sizeof(Colour));
      continue;
    }
    blendKeyed(src, dst, r.width, key);
  }
}

void Framebuffer::drawMask(const std::uint8_t* coverage, int maskWidth, int maskHeight, int left,
                           int top, Colour ink) {
  const Rect r = Rect{left, top, maskWidth, maskHeight}.intersect(bounds());
  for (int y = r.top; y < r.bottom(); ++y) {
    for (int x = r.left; x < r.right(); ++x) {
      const unsigned a = coverage[static_cast<std::size_t>(y - top) * maskWidth + (x - left)];
      if (a == 0) {
        continue;
      }
      Colour& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
      Colour out = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned back = (d >> shift) & 0xFF;
        const unsigned front = (ink >> shift) & 0xFF;
        out |= static_cast<Colour>((front * a + back * (255 - a) + 127) / 255) << shift;
      }
      d = out;
    }
  }
}

}  // namespace scene
