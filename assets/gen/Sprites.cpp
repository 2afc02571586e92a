// The hero's sprites and the icon: hard-edged, on a magenta key colour.
#include <cmath>

#include "Hero.h"
#include "Pictures.h"

namespace assetgen {

Image bodySprite(int widthPx, int heightPx, Point offset) {
  Canvas c(widthPx, heightPx, 1, kKeyMagenta);
  c.setTransform(Affine::translate(offset.x, offset.y));
  drawBody(c, BodyPose{});
  return c.finish();
}

Image legSprite(int step, int widthPx, int heightPx, double scale) {
  Canvas c(widthPx, heightPx, 1, kKeyMagenta);
  // Keep the sole on the bottom row whatever the scale.
  c.setTransform(Affine::translate(0, heightPx - 65 * scale).after(Affine::scaling(scale, scale)));
  drawLeg(c, step == 1 ? legPoseStep1() : legPoseStep2());
  return c.finish();
}

Image starIcon() {
  constexpr double kPi = 3.14159265358979323846;
  Canvas c(32, 32, 1, kKeyMagenta);
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? 15.5 : 6.3;
    const double a = -kPi / 2 + i * kPi / 5;
    star.push_back({16 + r * std::cos(a), 17 + r * std::sin(a)});
  }
  c.polyline(star, 2, hex(0x5A0A12), true);
  c.fillPolygon(star, hex(0xE0202A));
  // The lit side of each ray.
  for (int i = 0; i < 10; i += 2) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double an = a - kPi / 5;
    const std::vector<Point> facet = {{16, 17},
                                      {16 + 14 * std::cos(a), 17 + 14 * std::sin(a)},
                                      {16 + 5.5 * std::cos(an), 17 + 5.5 * std::sin(an)}};
    c.fillPolygon(facet, hex(0xFF5A4E));
  }
  return c.finish();
}

}  // namespace assetgen
