// The two prompts shown beside his head at the roof's edge, 145 x 129, hard
// edges on magenta so they sit cleanly over the night sky.
#include <cmath>

#include "Hero.h"
#include "Pictures.h"
#include "PixelFont.h"
#include "Scenery.h"

namespace assetgen {

namespace {

constexpr int kW = 145;
constexpr int kH = 129;

void centredText(Canvas& c, const char* text, double y, double cell, Rgb colour, Rgb outline) {
  const double x = std::round((kW - textWidth(text, cell)) / 2);
  drawOutlinedText(c, text, x, y, cell, colour, outline, cell >= 3 ? 2 : 1);
}

}  // namespace

Image spacePrompt() {
  Canvas c(kW, kH, 1, kKeyMagenta);
  // A speech-bubble panel with its tail towards him, bottom left.
  const auto panel = roundedRect(4, 4, 141, 108, 12);
  c.polyline(panel, 4, kInk, true);
  const std::vector<Point> tail = {{14, 100}, {4, 124}, {40, 104}};
  c.polyline(tail, 4, kInk, true);
  c.fillPolygon(panel, hex(0x1C2458));
  c.fillPolygon(tail, hex(0x1C2458));
  centredText(c, "TAP TAP", 12, 3, hex(0xFFD84A), kInk);
  // The space bar, drawn as a chunky key.
  const auto keyShadow = roundedRect(14, 46, 131, 82, 6);
  const auto keyTop = roundedRect(14, 42, 131, 76, 6);
  c.polyline(keyShadow, 4, kInk, true);
  c.fillPolygon(keyShadow, hex(0x8A90A8));
  c.fillPolygon(keyTop, hex(0xEEF0F6));
  c.fillRect(20, 46, 125, 49, hex(0xFFFFFF));
  centredText(c, "SPACE", 53, 2, hex(0x2A3060), hex(0xEEF0F6));
  centredText(c, "TO CHARGE", 88, 2, hex(0xFFFFFF), kInk);
  return c.finish();
}

Image jumpPrompt() {
  constexpr double kPi = 3.14159265358979323846;
  Canvas c(kW, kH, 1, kKeyMagenta);
  // A comic burst.
  std::vector<Point> burst;
  for (int i = 0; i < 24; ++i) {
    const double a = 2 * kPi * i / 24;
    const double r = i % 2 == 0 ? 1.0 : 0.8;
    burst.push_back({72 + 68 * r * std::cos(a), 62 + 58 * r * std::sin(a)});
  }
  c.polyline(burst, 4, kInk, true);
  c.fillPolygon(burst, hex(0xFFD23A));
  std::vector<Point> inner;
  for (const Point& p : burst) {
    inner.push_back({72 + (p.x - 72) * 0.82, 62 + (p.y - 62) * 0.82});
  }
  c.fillPolygon(inner, hex(0xE8302A));
  centredText(c, "JUMP!", 36, 4, hex(0xFFFFFF), kInk);
  centredText(c, "ANY KEY", 76, 2, hex(0xFFE680), kInk);
  return c.finish();
}

}  // namespace assetgen
