// The town's shared pieces.
#include "Scenery.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

// The rectangles are half-open, so a point on x1 or y1 is outside.
bool inAny(const std::vector<Rect>& rs, double x, double y) {
  return std::any_of(rs.begin(), rs.end(), [&](const Rect& r) { return r.contains(x, y); });
}
}  // namespace

// Each flake draws x, y, size and alpha before the keepClear test, so a skipped flake never shifts
// the random numbers of the flakes after it.
void snowfall(Canvas& c, Rng& rng, int count, const std::vector<Rect>& keepClear, double streak,
              double rise) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.uniform(0, c.width());
    double y = rng.uniform(0, c.height()) - rise;
    // The rise wraps by adding one canvas height back: with height 480 and rise 100, a drawn y of
    // 30 becomes -70 and then 410.
    if (y < 0) {
      y += c.height();
    }
    const double size = rng.uniform();
    const double alpha = rng.uniform(0.45, 0.95);
    if (inAny(keepClear, x, y)) {
      continue;
    }
    const Rgb flake = hex(0xF4F7FF);
    // A streak runs from 0.5 to 1.5 times `streak` long and gets wider with size, at half the
    // flake's alpha.
    if (streak > 0) {
      const double len = streak * (0.5 + size);
      c.line({x, y}, {x, y + len}, 0.6 + size, flake, alpha * 0.5);
    } else if (size > 0.8) {
      c.fillEllipse(x, y, 1.6, 1.6, flake, alpha);
    } else if (size > 0.4) {
      c.fillEllipse(x, y, 1.0, 1.0, flake, alpha);
    } else {
      c.fillEllipse(x, y, 0.6, 0.6, flake, alpha * 0.8);
    }
  }
}

void stars(Canvas& c, Rng& rng, int count, double horizonY, const std::vector<Rect>& keepClear) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.uniform(0, c.width());
    const double y = rng.uniform(0, horizonY);
    // Brightness falls towards the horizon to 30% of its drawn value: halfway down it is scaled by
    // 0.65.
    const double b = rng.uniform(0.3, 1.0) * (1 - y / horizonY * 0.7);
    if (inAny(keepClear, x, y)) {
      continue;
    }
    c.fillEllipse(x, y, 0.7, 0.7, hex(0xFFF6D8), b);
    // Only the brightest stars get a halo.
    if (b > 0.85) {
      c.glow(x, y, 4, hex(0xFFF0C0), 0.35);
    }
  }
}

void firework(Canvas& c, Rng& rng, double cx, double cy, double radius, Rgb colour, Rgb tip) {
  c.glow(cx, cy, radius * 1.3, colour, 0.22);
  const int rays = 28;
  for (int i = 0; i < rays; ++i) {
    // 28 rays are spaced evenly, each jittered by up to 0.06 radians and given its own length of
    // 80-100% of the radius.
    const double a = 2 * kPi * i / rays + rng.uniform(-0.06, 0.06);
    const double r1 = radius * rng.uniform(0.8, 1.0);
    const double r0 = radius * 0.3;
    // Each spark trails dots back towards the centre, and droops a little.
    const int steps = 7;
    for (int k = 0; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const double r = r0 + (r1 - r0) * t;
      const double x = cx + r * std::cos(a);
      // The droop grows with t squared, so it is zero at the inner end and 8% of the radius at the
      // tip, where the glow is placed.
      const double y = cy + r * std::sin(a) + radius * 0.08 * t * t;
      // Along the ray the dots shade from `colour` to `tip`, grow and become more opaque.
      c.fillEllipse(x, y, 0.6 + 0.9 * t, 0.6 + 0.9 * t, mix(colour, tip, t), 0.35 + 0.6 * t);
    }
    const double ex = cx + r1 * std::cos(a);
    const double ey = cy + r1 * std::sin(a) + radius * 0.08;
    c.glow(ex, ey, 5, tip, 0.5);
  }
  c.fillEllipse(cx, cy, 2.5, 2.5, hex(0xFFFFF0), 0.9);
}

void house(Canvas& c, Rng& rng, double x, double baseY, double w, double h, Rgb wall, double s) {
  const Rgb outline = hex(0x0E0C1C);
  c.fillRect(x, baseY - h, x + w, baseY, wall);
  // Darker side towards the left, lit by the street.
  c.fillRect(x, baseY - h, x + w * 0.12, baseY, mix(wall, outline, 0.35));
  // Windows on a grid, most of them lit on this night.
  const double win = 6 * s;
  // Each window takes its own width plus one window-width gap, and at least one column is kept.
  // With w 20 and s 1, win is 6, (20 - 4) / 12 gives 1 column, and gapX is (20 - 6) / 2 = 7.
  const int cols = std::max(1, static_cast<int>((w - 4 * s) / (win * 2)));
  // Rows are pitched 2.2 window widths apart, again with at least one row.
  const int rows = std::max(1, static_cast<int>((h - 6 * s) / (win * 2.2)));
  const double gapX = (w - cols * win) / (cols + 1);
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < cols; ++k) {
      const double wx = x + gapX + k * (win + gapX);
      const double wy = baseY - h + 4 * s + r * win * 2.2;
      // Any window whose bottom would come within 2 * s of the ground line is left out.
      if (wy + win * 1.3 > baseY - 2 * s) {
        continue;
      }
      // One draw per window: below 0.12 it is lit pink, below 0.72 lit warm yellow, otherwise
      // dark.
      const double lit = rng.uniform();
      if (lit < 0.72) {
        const Rgb glowColour = lit < 0.12 ? hex(0xFF9EC8) : hex(0xFFC860);
        c.fillRect(wx, wy, wx + win, wy + win * 1.3, lit < 0.12 ? hex(0xFFC2DC) : hex(0xFFE08A));
        c.glow(wx + win / 2, wy + win * 0.65, win * 2.2, glowColour, 0.18);
        // The mullion is drawn only when the window is wider than 5 pixels, that is when s is
        // above 5/6.
        if (win > 5) {
          c.fillRect(wx + win / 2 - 0.5 * s, wy, wx + win / 2 + 0.5 * s, wy + win * 1.3,
                     hex(0x6B4A2A));
        }
      } else {
        c.fillRect(wx, wy, wx + win, wy + win * 1.3, hex(0x22203A));
      }
    }
  }
  // The snowy gable roof, overhanging a little.
  const double over = 3 * s;
  const double peak = h * 0.45 + 6 * s;
  const std::vector<Point> roof = {
      {x - over, baseY - h + 1}, {x + w / 2, baseY - h - peak}, {x + w + over, baseY - h + 1}};
  c.fillPolygon(roof, hex(0x3A3550));
  const std::vector<Point> snow = {
      {x - over - 1 * s, baseY - h + 2 * s},     {x + w / 2, baseY - h - peak - 2 * s},
      {x + w + over + 1 * s, baseY - h + 2 * s}, {x + w + over - 1 * s, baseY - h + 4 * s},
      {x + w / 2, baseY - h - peak + 3 * s},     {x - over + 1 * s, baseY - h + 4 * s}};
  c.fillPolygon(snow, hex(0xDCE6F8));
  // The lit half of the snow, facing the moon.
  const std::vector<Point> lit = {{x + w / 2, baseY - h - peak - 2 * s},
                                  {x + w + over + 1 * s, baseY - h + 2 * s},
                                  {x + w + over - 1 * s, baseY - h + 4 * s},
                                  {x + w / 2, baseY - h - peak + 3 * s}};
  c.fillPolygon(lit, hex(0xF4F8FF));
  // The chimney's own random draws happen only when it is built, so later houses depend on this
  // outcome.
  if (rng.uniform() < 0.6) {
    const double cxm = x + w * rng.uniform(0.6, 0.8);
    const double top = baseY - h - peak * 0.75;
    c.fillRect(cxm, top, cxm + 4 * s, baseY - h - peak * 0.3, hex(0x5A3A3A));
    c.fillRect(cxm - 0.8 * s, top - 1.5 * s, cxm + 4.8 * s, top + 0.5 * s, hex(0xF0F4FF));
  }
  // A heap of snow along the foot of the wall.
  c.fillEllipse(x + w / 2, baseY, w * 0.6, 2.5 * s, hex(0xC8D4EE));
}

void garland(Canvas& c, Point a, Point b, double sag, double spacing, double bulbPx) {
  const Rgb colours[] = {hex(0xFF3B3B), hex(0xFFD83B), hex(0x3BE06A), hex(0x4AA8FF), hex(0xFF7AE0)};
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  // At least two segments are used, so even a short garland has one bulb; bulbs hang only at the
  // inner points, never at a or b.
  const int n = std::max(2, static_cast<int>(len / spacing));
  auto at = [&](double t) {
    // The sag follows 4t(1 - t): zero at both ends and the full `sag` at the middle.
    return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t + sag * 4 * t * (1 - t)};
  };
  std::vector<Point> wire;
  for (int i = 0; i <= 40; ++i) {
    wire.push_back(at(i / 40.0));
  }
  c.polyline(wire, std::max(0.6, bulbPx * 0.25), hex(0x1A1A22));
  for (int i = 1; i < n; ++i) {
    const Point p = at(static_cast<double>(i) / n);
    const Rgb col = colours[i % 5];
    c.glow(p.x, p.y + bulbPx, bulbPx * 4, col, 0.35);
    c.fillEllipse(p.x, p.y + bulbPx * 0.9, bulbPx * 0.7, bulbPx, col);
    c.fillEllipse(p.x - bulbPx * 0.2, p.y + bulbPx * 0.6, bulbPx * 0.25, bulbPx * 0.3,
                  hex(0xFFFFFF), 0.8);
  }
}

void newYearTree(Canvas& c, Rng& rng, double x, double baseY, double h) {
  const Rgb green = hex(0x1E6B3A);
  const Rgb dark = hex(0x124A28);
  c.fillRect(x - h * 0.05, baseY - h * 0.12, x + h * 0.05, baseY, hex(0x4A2E1E));
  for (int tier = 0; tier < 4; ++tier) {
    // Each tier starts 0.2h below the last and is 0.38h tall, so the tiers overlap while growing
    // wider downwards.
    const double top = baseY - h + tier * h * 0.2;
    const double bottom = top + h * 0.38;
    const double half = h * (0.14 + 0.08 * tier);
    const std::vector<Point> t = {{x, top}, {x + half, bottom}, {x - half, bottom}};
    c.fillPolygon(t, green);
    const std::vector<Point> shade = {{x, top}, {x - half, bottom}, {x - half * 0.3, bottom}};
    c.fillPolygon(shade, dark);
    // Snow along each tier's hem.
    c.fillRect(x - half, bottom - h * 0.025, x + half, bottom, hex(0xE6EEFF), 0.85);
  }
  const Rgb lights[] = {hex(0xFF4040), hex(0xFFE040), hex(0x40C0FF), hex(0xFF80FF)};
  // The number of lights scales with height: h 64 gives 25.
  for (int i = 0; i < static_cast<int>(h / 2.5); ++i) {
    const double u = rng.uniform(0.12, 0.95);
    // The spread of the lights widens with depth u, following the taper of the tiers.
    const double half = h * (0.08 + 0.34 * u);
    const double lx = x + rng.uniform(-half, half) * 0.85;
    const double ly = baseY - h + u * h * 0.95;
    const Rgb col = lights[i % 4];
    c.glow(lx, ly, h * 0.07, col, 0.5);
    c.fillEllipse(lx, ly, h * 0.012 + 0.5, h * 0.012 + 0.5, col);
  }
  // The red star on top.
  std::vector<Point> star;
  const double r = h * 0.09;
  // Ten points alternate between the outer radius and 0.42 of it, starting straight up at -pi/2.
  for (int i = 0; i < 10; ++i) {
    const double rr = i % 2 == 0 ? r : r * 0.42;
    const double a = -kPi / 2 + i * kPi / 5;
    star.push_back({x + rr * std::cos(a), baseY - h + rr * std::sin(a)});
  }
  c.glow(x, baseY - h, r * 3, hex(0xFF3030), 0.6);
  c.fillPolygon(star, hex(0xFF2A2A));
}

// Four arcs of seven points each, 28 in all, start at the bottom-right corner and go on through
// bottom-left, top-left and top-right, with straight edges between them. r must be at most half of
// each side for the outline not to cross itself.
std::vector<Point> roundedRect(double x0, double y0, double x1, double y1, double r) {
  std::vector<Point> pts;
  const auto arc = [&](double cx, double cy, double from) {
    for (int i = 0; i <= 6; ++i) {
      const double a = from + kPi / 2 * i / 6;
      pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
  };
  arc(x1 - r, y1 - r, 0);
  arc(x0 + r, y1 - r, kPi / 2);
  arc(x0 + r, y0 + r, kPi);
  arc(x1 - r, y0 + r, 3 * kPi / 2);
  return pts;
}

}  // namespace assetgen
