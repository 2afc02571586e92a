// The raster behind every picture of the game.
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Per-channel linear interpolation, where t=0 gives a and t=1 gives b; t is not clamped here.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Square root of the absolute determinant; scaling(2,2) gives 2, and scaling(4,1) gives the
// geometric mean, 2.
double Affine::scale() const {
  return std::sqrt(std::abs(a * d - b * c));
}

// Matrix product this*in: `in` acts first, and its translation is then carried through this
// transform.
Affine Affine::after(const Affine& in) const {
  return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
          b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

Affine Affine::rotation(double r) {
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

// Reads right to left: move p to the origin, rotate, move back.
Affine Affine::rotationAbout(Point p, double r) {
  return translate(p.x, p.y).after(rotation(r)).after(translate(-p.x, -p.y));
}

std::vector<Point> ellipsePoints(double cx, double cy, double rx, double ry, double fromRad,
                                 double toRad) {
  const double span = toRad - fromRad;
  // One segment per unit of arc along the larger radius, at least 12; a full circle of radius 10
  // gets 62.
  const int n = std::max(12, static_cast<int>(std::abs(span) * std::max(rx, ry)));
  std::vector<Point> pts;
  pts.reserve(static_cast<std::size_t>(n) + 1);
  // n+1 points include both ends; on a full turn, the first and last points coincide.
  for (int i = 0; i <= n; ++i) {
    const double t = fromRad + span * i / n;
    pts.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
  return pts;
}

// Each logical pixel owns supersample*supersample device samples, all starting as background;
// transform_ starts as the identity.
Canvas::Canvas(int widthPx, int heightPx, int supersample, Rgb background)
    : width_(widthPx),
      height_(heightPx),
      ss_(supersample),
      deviceW_(widthPx * supersample),
      deviceH_(heightPx * supersample),
      px_(static_cast<std::size_t>(deviceW_) * deviceH_, background) {}

// With alpha at least 1 the sample is replaced exactly, keeping sprite colours unrounded. There is
// no bounds check, so callers clip.
void Canvas::blend(int x, int y, Rgb c, double alpha) {
  Rgb& p = px_[static_cast<std::size_t>(y) * deviceW_ + x];
  p = alpha >= 1.0 ? c : mix(p, c, alpha);
}

Rgb Canvas::sample(int x, int y) const {
  return px_[static_cast<std::size_t>(y) * deviceW_ + x];
}

// Points pass through transform_, then are scaled by ss_; each device row is sampled at its
// centre, y+0.5.
void Canvas::fillPolygon(std::span<const Point> points, Rgb colour, double alpha) {
  if (points.size() < 3) {
    return;
  }
  std::vector<Point> dev;
  dev.reserve(points.size());
  double minY = 1e300;
  double maxY = -1e300;
  for (const Point& p : points) {
    const Point q = transform_.apply(p);
    dev.push_back({q.x * ss_, q.y * ss_});
    minY = std::min(minY, dev.back().y);
    maxY = std::max(maxY, dev.back().y);
  }
  // Covers rows whose centres lie in [minY, maxY), clipped to the buffer; minY 2.3 and maxY 4.5
  // give rows 2 to 3.
  const int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5)));
  const int y1 = std::min(deviceH_ - 1, static_cast<int>(std::ceil(maxY - 0.5)) - 1);
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<Crossing> xs;
  for (int y = y0; y <= y1; ++y) {
    const double sy = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < dev.size(); ++i) {
      const Point& p = dev[i];
      const Point& q = dev[(i + 1) % dev.size()];
      // The half-open test counts a vertex on the scanline once and skips horizontal edges, so the
      // division never sees q.y == p.y.
      if ((p.y <= sy && q.y > sy) || (q.y <= sy && p.y > sy)) {
        const double x = p.x + (sy - p.y) / (q.y - p.y) * (q.x - p.x);
        xs.push_back({x, q.y > p.y ? 1 : -1});
      }
    }
    std::sort(xs.begin(), xs.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    // Non-zero winding, so overlapping outlines still fill solid.
    int winding = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      winding += xs[i].dir;
      if (winding == 0) {
        continue;
      }
      // Fills the columns whose centres lie between the two crossings, clipped to the buffer.
      const int xa = std::max(0, static_cast<int>(std::ceil(xs[i].x - 0.5)));
      const int xb = std::min(deviceW_, static_cast<int>(std::ceil(xs[i + 1].x - 0.5)));
      for (int x = xa; x < xb; ++x) {
        blend(x, y, colour, alpha);
      }
    }
  }
}

void Canvas::fillRect(double x0, double y0, double x1, double y1, Rgb colour, double alpha) {
  const Point pts[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  fillPolygon(pts, colour, alpha);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, Rgb colour, double alpha) {
  const auto pts = ellipsePoints(cx, cy, rx, ry);
  fillPolygon(pts, colour, alpha);
}

void Canvas::line(Point a, Point b, double w, Rgb colour, double alpha) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  const double h = w / 2;
  // A zero-length segment draws no quad; only caps can appear.
  if (len > 1e-9) {
    const double nx = -dy / len * h;
    const double ny = dx / len * h;
    const Point quad[] = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    fillPolygon(quad, colour, alpha);
  }
  // Caps are drawn only for opaque strokes at least 2 transformed pixels wide; a translucent cap
  // would blend twice where it overlaps the quad.
  if (alpha >= 1.0 && w * transform_.scale() >= 2.0) {
    fillEllipse(a.x, a.y, h, h, colour);
    fillEllipse(b.x, b.y, h, h, colour);
  }
}

void Canvas::polyline(std::span<const Point> pts, double w, Rgb colour, bool closed) {
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    line(pts[i], pts[i + 1], w, colour);
  }
  // With two points, closing would redraw the same segment.
  if (closed && pts.size() > 2) {
    line(pts.back(), pts.front(), w, colour);
  }
}

void Canvas::verticalGradient(double y0, double y1, Rgb top, Rgb bottom) {
  // The transform is ignored here; rows map straight to device rows, truncated and clipped.
  const int d0 = std::max(0, static_cast<int>(y0 * ss_));
  const int d1 = std::min(deviceH_, static_cast<int>(y1 * ss_));
  for (int y = d0; y < d1; ++y) {
    // t runs from 0 at y0 to 1 at y1, measured at each row's centre.
    const double t = (y + 0.5 - y0 * ss_) / ((y1 - y0) * ss_);
    const Rgb c = mix(top, bottom, std::clamp(t, 0.0, 1.0));
    for (int x = 0; x < deviceW_; ++x) {
      blend(x, y, c, 1.0);
    }
  }
}

void Canvas::glow(double cx, double cy, double radius, Rgb colour, double strength) {
  const Point c = transform_.apply({cx, cy});
  // The centre goes through the transform, and the radius grows by the transform's scale and the
  // supersampling factor.
  const double r = radius * transform_.scale() * ss_;
  const double dcx = c.x * ss_;
  const double dcy = c.y * ss_;
  const int x0 = std::max(0, static_cast<int>(dcx - r));
  const int x1 = std::min(deviceW_ - 1, static_cast<int>(dcx + r));
  const int y0 = std::max(0, static_cast<int>(dcy - r));
  const int y1 = std::min(deviceH_ - 1, static_cast<int>(dcy + r));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double d = std::hypot(x + 0.5 - dcx, y + 0.5 - dcy) / r;
      if (d >= 1.0) {
        continue;
      }
      // Quadratic falloff: full strength at the centre, a quarter of it halfway out, zero at the
      // radius.
      const double k = strength * (1 - d) * (1 - d);
      Rgb& p = px_[static_cast<std::size_t>(y) * deviceW_ + x];
      // Light is added and capped at 255 per channel, not blended.
      p.r = std::min(255.0, p.r + colour.r * k);
      p.g = std::min(255.0, p.g + colour.g * k);
      p.b = std::min(255.0, p.b + colour.b * k);
    }
  }
}

void Canvas::dot(double x, double y, Rgb colour, double alpha) {
  const Point p = transform_.apply({x, y});
  const int lx = static_cast<int>(std::floor(p.x));
  const int ly = static_cast<int>(std::floor(p.y));
  // A point outside the picture is silently ignored.
  if (lx < 0 || ly < 0 || lx >= width_ || ly >= height_) {
    return;
  }
  // Fills every sample of the logical pixel, so at any supersampling the dot stays exactly one
  // pixel.
  for (int sy = 0; sy < ss_; ++sy) {
    for (int sx = 0; sx < ss_; ++sx) {
      blend(lx * ss_ + sx, ly * ss_ + sy, colour, alpha);
    }
  }
}

Image Canvas::finish() const {
  Image img;
  img.width = width_;
  img.height = height_;
  img.pixels.resize(static_cast<std::size_t>(width_) * height_);
  const double n = ss_ * ss_;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Rgb sum;
      for (int sy = 0; sy < ss_; ++sy) {
        for (int sx = 0; sx < ss_; ++sx) {
          const Rgb& p = sample(x * ss_ + sx, y * ss_ + sy);
          sum.r += p.r;
          sum.g += p.g;
          sum.b += p.b;
        }
      }
      auto to8 = [n](double v) {
        // Rounds the mean of the samples to nearest and clamps it into 0..255.
        return static_cast<std::uint8_t>(std::clamp(std::lround(v / n), 0L, 255L));
      };
      img.at(x, y) = {to8(sum.r), to8(sum.g), to8(sum.b)};
    }
  }
  return img;
}

}  // namespace assetgen
