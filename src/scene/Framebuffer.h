// The client area's pixels, and the few ways of putting pixels into it. Every
// operation clips to the framebuffer and to a clip rectangle, so elements that
// stand partly or wholly outside the window cost nothing and touch nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "bitmap/Picture.h"

namespace scene {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }   // one past the last column
  int bottom() const { return top + height; }  // one past the last row
  Rect intersect(const Rect& other) const;
  bool empty() const { return width <= 0 || height <= 0; }
  // Whether every pixel of `other` lies inside this one.
  bool covers(const Rect& other) const {
    return left <= other.left && top <= other.top && right() >= other.right() &&
           bottom() >= other.bottom();
  }
};

class Framebuffer {
 public:
  Framebuffer(int width, int height, Colour fill = 0);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<Colour>& pixels() const { return pixels_; }
  Colour at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  void fill(Colour colour);
  void fillRect(Rect area, Colour colour);
  // Draws `picture` with its top-left at (left, top), only inside `clip`; a
  // transparent draw skips the picture's key-colour pixels.
  void drawPicture(const Picture& picture, int left, int top, Rect clip, bool transparent);
  // Mixes `ink` over what is there by an 8-bit coverage mask.
  void drawMask(const std::uint8_t* coverage, int maskWidth, int maskHeight, int left, int top,
                Colour ink);

 private:
  Rect bounds() const { return {0, 0, width_, height_}; }

  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

}  // namespace scene
