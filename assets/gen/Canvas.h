// A tiny raster: filled polygons, ellipses, strokes and glows in floating-point
// colour, drawn through an affine transform, optionally supersampled.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace assetgen {

struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
};

// 0xRRGGBB as written in the drawings.
constexpr Rgb hex(std::uint32_t v) {
  return {double((v >> 16) & 0xFF), double((v >> 8) & 0xFF), double(v & 0xFF)};
}
Rgb mix(Rgb a, Rgb b, double t);

struct Point {
  double x = 0;
  double y = 0;
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double scale() const;  // how much lengths grow, on average
  // This transform applied after `inner`.
  Affine after(const Affine& inner) const;

  static Affine translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotation(double radians);
  // Rotation by `radians` around `centre`.
  static Affine rotationAbout(Point centre, double radians);
};

// 8-bit colour of a finished picture.
struct Rgb8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb8> pixels;  // row-major, top row first

  Rgb8& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Rgb8& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class Canvas {
 public:
  // A picture of widthPx x heightPx drawn in logical pixels; `supersample`
  // device pixels per logical pixel in each direction smooth the edges. With
  // 1 every pixel takes exactly one drawn colour: hard edges for sprites.
  Canvas(int widthPx, int heightPx, int supersample, Rgb background);

  int width() const { return width_; }
  int height() const { return height_; }

  void setTransform(const Affine& t) { transform_ = t; }
  const Affine& transform() const { return transform_; }

  void fillPolygon(std::span<const Point> points, Rgb colour, double alpha = 1.0);
  void fillRect(double x0, double y0, double x1, double y1, Rgb colour, double alpha = 1.0);
  void fillEllipse(double cx, double cy, double rx, double ry, Rgb colour, double alpha = 1.0);
  // A thick line with round ends.
  void line(Point a, Point b, double widthPx, Rgb colour, double alpha = 1.0);
  void polyline(std::span<const Point> points, double widthPx, Rgb colour, bool closed = false);
  // Rows y0..y1 (logical, untransformed) shaded from `top` to `bottom`.
  void verticalGradient(double y0, double y1, Rgb top, Rgb bottom);
  // Adds light that falls off smoothly to nothing at `radius`.
  void glow(double cx, double cy, double radius, Rgb colour, double strength);
  // Plots one logical pixel (through the translation only), for stars and snow.
  void dot(double x, double y, Rgb colour, double alpha = 1.0);

  // The picture at its logical size, each pixel the average of its samples.
  Image finish() const;
  // Reads back a device pixel, for drawings that shade what is already there.
  Rgb sample(int x, int y) const;

 private:
  void blend(int x, int y, Rgb colour, double alpha);

  int width_;
  int height_;
  int ss_;
  int deviceW_;
  int deviceH_;
  std::vector<Rgb> px_;
  Affine transform_;
};

// Points of an ellipse, counter-clockwise, enough for smooth edges at its size.
std::vector<Point> ellipsePoints(double cx, double cy, double rx, double ry, double fromRad = 0,
                                 double toRad = 6.283185307179586);

}  // namespace assetgen
