// The landing: a snowy crossing seen from high above, and a cartoon splash of
// red under the score box (which covers about x 264..410, y 216..323).
#include <cmath>

#include "Pictures.h"
#include "Scenery.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The crossing's centre, under the score box.
constexpr double kCx = 337;
constexpr double kCy = 270;
constexpr double kRoadHalf = 78;

const Rgb kSnow = hex(0xD2DAEE);
const Rgb kSnowShade = hex(0xA9B5D6);
const Rgb kRoad = hex(0x4A4F66);
const Rgb kPavement = hex(0x8E93A8);

void noise(Canvas& c, Rng& rng, const Rect& r, int count, Rgb colour, double alpha) {
  for (int i = 0; i < count; ++i) {
    const double x = rng.uniform(r.x0, r.x1);
    const double y = rng.uniform(r.y0, r.y1);
    c.fillEllipse(x, y, rng.uniform(0.6, 2.2), rng.uniform(0.6, 1.6), colour, alpha);
  }
}

// A block's roof from above: snow with its ridge, chimneys and a skylight.
void roofFromAbove(Canvas& c, Rng& rng, const Rect& r, bool ridgeAcross, bool detailed) {
  c.fillRect(r.x0 - 3, r.y0 - 3, r.x1 + 3, r.y1 + 3, hex(0x39324A));
  c.fillRect(r.x0, r.y0, r.x1, r.y1, kSnow);
  // The two slopes: the one away from the moon in shade.
  if (ridgeAcross) {
    const double mid = (r.y0 + r.y1) / 2;
    c.fillRect(r.x0, mid, r.x1, r.y1, kSnowShade);
    c.fillRect(r.x0, mid - 1, r.x1, mid + 1, hex(0xF6F9FF));
  } else {
    const double mid = (r.x0 + r.x1) / 2;
    c.fillRect(r.x0, r.y0, mid, r.y1, kSnowShade);
    c.fillRect(mid - 1, r.y0, mid + 1, r.y1, hex(0xF6F9FF));
  }
  for (int i = 0; i < 3; ++i) {
    const double x = rng.uniform(r.x0 + 12, r.x1 - 24);
    const double y = rng.uniform(r.y0 + 12, r.y1 - 24);
    c.fillRect(x + 4, y + 4, x + 20, y + 16, hex(0x8C93B8), 0.6);  // its shadow
    c.fillRect(x, y, x + 14, y + 12, hex(0x7A4038));
    c.fillRect(x + 3, y + 3, x + 11, y + 9, hex(0x1E1620));
  }
  if (detailed) {
    noise(c, rng, r, static_cast<int>((r.x1 - r.x0) * (r.y1 - r.y0) / 90), hex(0xFFFFFF), 0.5);
  }
}

void splash(Canvas& c, Rng& rng) {
  const Rgb red = hex(0xD8142C);
  const Rgb dark = hex(0x7A0818);
  const Rgb light = hex(0xFF5A6A);
  // A round puddle of lumps, arms thrown out with a drop at each end, and
  // loose drops further off. Everything outlined first, then filled, so the
  // outline runs round the whole splash.
  struct Drop {
    double x, y, r;
  };
  std::vector<Drop> drops;
  std::vector<std::pair<Point, Point>> arms;
  std::vector<double> armWidth;
  for (int i = 0; i < 11; ++i) {
    const double a = 2 * kPi * i / 11 + rng.uniform(-0.2, 0.2);
    const double r = rng.uniform(40, 62);
    drops.push_back(
        {kCx + r * std::cos(a) * 1.2, kCy + r * std::sin(a) * 0.95, rng.uniform(34, 48)});
  }
  drops.push_back({kCx, kCy, 70});
  for (int i = 0; i < 13; ++i) {
    const double a = 2 * kPi * i / 13 + rng.uniform(-0.15, 0.15);
    const double r = rng.uniform(125, 175);
    const Point end{kCx + r * std::cos(a) * 1.2, kCy + r * std::sin(a) * 0.95};
    arms.push_back({{kCx, kCy}, end});
    armWidth.push_back(rng.uniform(12, 20));
    drops.push_back({end.x, end.y, rng.uniform(8, 13)});
  }
  for (int i = 0; i < 18; ++i) {
    const double a = rng.uniform(0, 2 * kPi);
    const double r = rng.uniform(185, 235);
    drops.push_back({kCx + r * std::cos(a) * 1.2, kCy + r * std::sin(a) * 0.95, rng.uniform(3, 7)});
  }
  const auto arm = [&](std::size_t i, double grow) {
    const auto [from, to] = arms[i];
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    const double w = armWidth[i] + grow;
    const double tip = 3 + grow;
    return std::vector<Point>{{from.x - dy / len * w, from.y + dx / len * w},
                              {to.x - dy / len * tip, to.y + dx / len * tip},
                              {to.x + dy / len * tip, to.y - dx / len * tip},
                              {from.x + dy / len * w, from.y - dx / len * w}};
  };
  for (std::size_t i = 0; i < arms.size(); ++i) {
    c.fillPolygon(arm(i, 3), dark);
  }
  for (const Drop& d : drops) {
    c.fillEllipse(d.x, d.y, d.r + 3, d.r + 3, dark);
  }
  for (std::size_t i = 0; i < arms.size(); ++i) {
    c.fillPolygon(arm(i, 0), red);
  }
  for (const Drop& d : drops) {
    c.fillEllipse(d.x, d.y, d.r, d.r, red);
    if (d.r < 14) {
      c.fillEllipse(d.x - d.r * 0.35, d.y - d.r * 0.35, d.r * 0.3, d.r * 0.3, light);
    }
  }
  // Shine on the puddle, cartoon style.
  c.fillEllipse(kCx - 78, kCy - 58, 16, 8, light);
  c.fillEllipse(kCx - 52, kCy - 68, 5, 4, hex(0xFFB0B8));
  c.fillEllipse(kCx + 92, kCy + 56, 10, 5, light);
}

// His bobble cap, knocked off and lying in the snow.
void lostCap(Canvas& c, double x, double y) {
  const Affine keep = c.transform();
  c.setTransform(keep.after(Affine::rotationAbout({x, y}, -0.5)));
  c.fillEllipse(x + 4, y + 5, 26, 14, hex(0x8C93B8), 0.6);
  c.fillEllipse(x, y, 24, 15, hex(0xD7353A));
  c.fillRect(x - 26, y - 4, x - 14, y + 4, hex(0xFAFAF5));
  c.fillRect(x - 6, y - 14, x - 2, y + 14, hex(0xFAFAF5));
  c.fillRect(x + 6, y - 13, x + 10, y + 13, hex(0xFAFAF5));
  c.fillEllipse(x + 30, y, 8, 8, hex(0xFAFAF5));
  c.setTransform(keep);
}

}  // namespace

Image streetPicture(bool detailed) {
  Canvas c(640, 480, detailed ? 2 : 1, kSnow);
  Rng rng(77);
  const double left = kCx - kRoadHalf;
  const double right = kCx + kRoadHalf;
  const double top = kCy - kRoadHalf;
  const double bottom = kCy + kRoadHalf;

  // Pavements, then the two roads over them.
  c.fillRect(0, top - 16, 640, bottom + 16, kPavement);
  c.fillRect(left - 16, 0, right + 16, 480, kPavement);
  c.fillRect(0, top, 640, bottom, kRoad);
  c.fillRect(left, 0, right, 480, kRoad);
  if (detailed) {
    noise(c, rng, {0, top, 640, bottom}, 1400, hex(0x5E6480), 0.7);
    noise(c, rng, {left, 0, right, 480}, 1200, hex(0x5E6480), 0.7);
  }
  // Ruts of packed snow where the cars drive.
  for (double off : {-48.0, -30.0, 30.0, 48.0}) {
    c.fillRect(0, kCy + off - 4, 640, kCy + off + 4, hex(0x6E7592), 0.8);
    c.fillRect(kCx + off - 4, 0, kCx + off + 4, 480, hex(0x6E7592), 0.8);
  }
  // Snow banks along the kerbs.
  c.fillRect(0, top - 3, 640, top + 5, kSnowShade);
  c.fillRect(0, bottom - 5, 640, bottom + 3, kSnowShade);
  c.fillRect(left - 3, 0, left + 5, 480, kSnowShade);
  c.fillRect(right - 5, 0, right + 3, 480, kSnowShade);
  c.fillRect(left, top, right, bottom, kRoad);
  // Zebra crossings on all four sides.
  for (int i = 0; i < 8; ++i) {
    const double p = left + 8 + i * 19;
    c.fillRect(p, top - 40, p + 10, top - 8, hex(0xEEF2FA));
    c.fillRect(p, bottom + 8, p + 10, bottom + 40, hex(0xEEF2FA));
    const double q = top + 8 + i * 19;
    c.fillRect(left - 40, q, left - 8, q + 10, hex(0xEEF2FA));
    c.fillRect(right + 8, q, right + 40, q + 10, hex(0xEEF2FA));
  }
  // Lane lines, half buried.
  for (double x = 0; x < 640; x += 34) {
    if (x + 20 < left - 44 || x > right + 44) {
      c.fillRect(x, kCy - 2, x + 20, kCy + 2, hex(0xE8C850));
    }
  }
  for (double y = 0; y < 480; y += 34) {
    if (y + 20 < top - 44 || y > bottom + 44) {
      c.fillRect(kCx - 2, y, kCx + 2, y + 20, hex(0xE8C850));
    }
  }
  // The four corner blocks.
  roofFromAbove(c, rng, {12, 12, left - 30, top - 30}, true, detailed);
  roofFromAbove(c, rng, {right + 30, 12, 628, top - 30}, false, detailed);
  roofFromAbove(c, rng, {12, bottom + 30, left - 30, 468}, false, detailed);
  roofFromAbove(c, rng, {right + 30, bottom + 30, 628, 468}, true, detailed);

  // A parked car with snow on its roof.
  c.fillRect(470, kCy + 44, 530, kCy + 72, hex(0x1E2A5A));
  c.fillRect(482, kCy + 47, 518, kCy + 69, hex(0x8AA0D0));
  c.fillRect(488, kCy + 49, 512, kCy + 67, kSnow);

  // Lamp posts at the corners, their light pooling on the snow.
  for (const Point p : {Point{left - 22, top - 22}, Point{right + 22, top - 22},
                        Point{left - 22, bottom + 22}, Point{right + 22, bottom + 22}}) {
    c.glow(p.x, p.y, 70, hex(0xFFC870), 0.3);
    c.fillEllipse(p.x, p.y, 5, 5, hex(0x20202C));
    c.fillEllipse(p.x, p.y, 3, 3, hex(0xFFF0C0));
  }

  splash(c, rng);
  lostCap(c, 520, 170);
  if (detailed) {
    snowfall(c, rng, 260, {{250, 200, 430, 340}});
  }
  return c.finish();
}

}  // namespace assetgen
