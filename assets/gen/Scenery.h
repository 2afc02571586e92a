// Pieces of the town shared by the backdrops: snow, fireworks, houses, lights.
#pragma once

#include <vector>

#include "Canvas.h"
#include "Rng.h"

namespace assetgen {

struct Rect {
  double x0, y0, x1, y1;
  bool contains(double x, double y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Falling snow: `count` flakes, none inside `keepClear`; `streak` draws each
// as a streak about that long, and `rise` moves them all up that far, wrapping
// round from the top to the bottom.
void snowfall(Canvas& c, Rng& rng, int count, const std::vector<Rect>& keepClear, double streak = 0,
              double rise = 0);
// A starry sky above `horizonY`, none inside `keepClear`.
void stars(Canvas& c, Rng& rng, int count, double horizonY, const std::vector<Rect>& keepClear);
// A burst of sparks around (cx, cy).
void firework(Canvas& c, Rng& rng, double cx, double cy, double radius, Rgb colour, Rgb tip);
// A house of the town, seen from the front: walls, a snowy gable roof, lit
// windows. `baseY` is the ground line.
void house(Canvas& c, Rng& rng, double x, double baseY, double w, double h, Rgb wall, double scale);
// A string of coloured bulbs sagging between two points.
void garland(Canvas& c, Point a, Point b, double sag, double spacing, double bulbPx);
// A New Year tree with lights and a red star.
void newYearTree(Canvas& c, Rng& rng, double x, double baseY, double h);
// A rectangle with rounded corners, as a polygon.
std::vector<Point> roundedRect(double x0, double y0, double x1, double y1, double r);

}  // namespace assetgen
