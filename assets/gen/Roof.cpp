// The roof at midnight: he walks along the flat roof on the left to its edge
// near x 322; beyond it the town lies far below under fireworks.
#include <cmath>

#include "Pictures.h"
#include "Scenery.h"

namespace assetgen {

namespace {

// The roof's snow is level with his soles (the legs' bottom row is y 312).
constexpr double kRoofY = 313;
constexpr double kRoofEdgeX = 322;

// The power meter and the prompt must stay easy to read.
const std::vector<Rect> kCalm = {{472, 0, 640, 34}, {306, 18, 463, 160}};

void sky(Canvas& c, Rng& rng) {
  c.verticalGradient(0, 250, hex(0x060822), hex(0x1B1A48));
  c.verticalGradient(250, 360, hex(0x1B1A48), hex(0x4A2E5E));
  stars(c, rng, 260, 300, kCalm);
  // The moon, low on the right.
  c.fillEllipse(590, 92, 20, 20, hex(0xFFF4D6));
  c.fillEllipse(598, 86, 18, 18, hex(0x0E0F31));  // the sky's own colour at this height
  c.glow(590, 92, 70, hex(0x8088C0), 0.35);
  firework(c, rng, 118, 92, 62, hex(0xFF5A3A), hex(0xFFE070));
  firework(c, rng, 236, 44, 30, hex(0x40E0A0), hex(0xE0FFF0));
  firework(c, rng, 548, 196, 34, hex(0xE050FF), hex(0xFFD0FF));
  // A rocket still climbing, its trail of sparks.
  for (int i = 0; i < 14; ++i) {
    c.fillEllipse(478 - i * 0.8, 262 + i * 5.5, 1.3 - i * 0.07, 1.3 - i * 0.07, hex(0xFFD080),
                  0.9 - i * 0.05);
  }
  c.glow(478, 262, 8, hex(0xFFD080), 0.8);
}

void distantTown(Canvas& c, Rng& rng) {
  // Snowy hills on the horizon, then the rooftops far below.
  std::vector<Point> hills = {{0, 480}};
  for (int x = 0; x <= 640; x += 8) {
    hills.push_back({double(x), 318 + 10 * std::sin(x * 0.011) + 6 * std::sin(x * 0.037 + 1)});
  }
  hills.push_back({640, 480});
  c.fillPolygon(hills, hex(0x4C5680));
  for (int x = 0; x < 640; x += 11) {
    c.glow(x + rng.uniform(0, 8), 333 + rng.uniform(0, 8), 3, hex(0xFFC070), 0.5);
  }
  c.fillRect(0, 338, 640, 480, hex(0x2A2C4C));
  // Rows of houses, the nearer ones larger; the snowy streets between them.
  const Rgb walls[] = {hex(0x5B4050), hex(0x4A4A6A), hex(0x6A4A3E), hex(0x3E5068), hex(0x5A5048)};
  c.fillRect(0, 362, 640, 372, hex(0x8D9AC4));
  for (double x = 290; x < 650; x += rng.uniform(18, 26)) {
    house(c, rng, x, 364, rng.uniform(14, 20), rng.uniform(12, 22), walls[rng.next() % 5], 0.6);
  }
  c.fillRect(0, 400, 640, 414, hex(0xA0ADD4));
  for (double x = 300; x < 650; x += rng.uniform(30, 40)) {
    house(c, rng, x, 404, rng.uniform(24, 32), rng.uniform(20, 30), walls[rng.next() % 5], 0.9);
  }
  garland(c, {340, 380}, {470, 384}, 10, 7, 1.4);
  garland(c, {480, 384}, {640, 378}, 12, 7, 1.4);
  // The town square with its tree.
  c.fillRect(0, 448, 640, 480, hex(0xB4C0E4));
  c.fillRect(0, 448, 640, 451, hex(0x8C98C0));
  newYearTree(c, rng, 556, 452, 64);
  for (double x = 330; x < 650; x += rng.uniform(46, 60)) {
    if (x > 510 && x < 600) {
      continue;  // the square stays open around the tree
    }
    house(c, rng, x, 452, rng.uniform(34, 42), rng.uniform(28, 36), walls[rng.next() % 5], 1.2);
  }
  garland(c, {330, 424}, {640, 430}, 16, 9, 1.8);
  // Street lamps along the square.
  for (double x : {350.0, 420.0, 490.0, 620.0}) {
    c.fillRect(x - 0.8, 452, x + 0.8, 478, hex(0x202030));
    c.glow(x, 452, 22, hex(0xFFD890), 0.45);
    c.fillEllipse(x, 452, 2.4, 2.4, hex(0xFFF2C8));
  }
}

void building(Canvas& c, Rng& rng) {
  // Chimney stack and a television aerial, behind the path he walks.
  c.fillRect(36, 236, 82, kRoofY, hex(0x5A3634));
  for (double y = 240; y < kRoofY; y += 8) {
    const double off = (static_cast<int>(y / 8) % 2) * 7;
    for (double x = 36 - off; x < 82; x += 14) {
      c.fillRect(std::max(36.0, x), y, std::min(82.0, x + 1), y + 8, hex(0x3E2424));
    }
    c.fillRect(36, y, 82, y + 1, hex(0x3E2424));
  }
  c.fillRect(30, 228, 88, 238, hex(0x4A2C2A));
  c.fillPolygon(std::vector<Point>{{28, 230}, {34, 222}, {60, 219}, {86, 223}, {91, 230}},
                hex(0xEEF3FF));
  for (int i = 0; i < 7; ++i) {
    const double t = i / 6.0;
    c.fillEllipse(56 + 30 * t + 6 * std::sin(i * 1.7), 212 - 70 * t, 6 + 10 * t, 5 + 8 * t,
                  hex(0x8A8CA8), 0.28 - 0.03 * i);
  }
  c.line({150, kRoofY}, {150, 190}, 2.4, hex(0x15131E));
  c.line({130, 206}, {172, 204}, 1.8, hex(0x15131E));
  c.line({136, 220}, {166, 219}, 1.8, hex(0x15131E));
  c.line({140, 192}, {160, 191}, 1.6, hex(0x15131E));
  c.line({150, 228}, {118, kRoofY}, 1.2, hex(0x15131E));
  garland(c, {150, 196}, {264, 232}, 26, 9, 1.8);

  // The facade below the roof, brick in the night's blue light.
  const Rgb brick = hex(0x4A3040);
  c.fillRect(0, kRoofY, kRoofEdgeX, 480, brick);
  for (double y = kRoofY + 14; y < 480; y += 7) {
    const double off = (static_cast<int>(y / 7) % 2) * 9;
    c.fillRect(0, y, kRoofEdgeX, y + 1, hex(0x3A2434));
    for (double x = off; x < kRoofEdgeX; x += 18) {
      c.fillRect(x, y, x + 1, y + 7, hex(0x3A2434));
    }
  }
  // The corner of the building catches the town's light.
  c.fillRect(kRoofEdgeX - 5, kRoofY, kRoofEdgeX, 480, hex(0x6A4858));
  // Top floor windows, lit for the party.
  for (double x : {28.0, 128.0, 228.0}) {
    const double y = 362;
    c.glow(x + 25, y + 36, 70, hex(0xFFB050), 0.25);
    c.fillRect(x - 4, y - 4, x + 54, y + 78, hex(0x2A1A26));
    c.fillRect(x, y, x + 50, y + 74, hex(0xFFD780));
    c.fillRect(x, y, x + 50, y + 74, hex(0xFFB860), 0.3);
    c.fillRect(x + 23, y, x + 27, y + 74, hex(0x5A3A2A));
    c.fillRect(x, y + 28, x + 50, y + 31, hex(0x5A3A2A));
    // Curtains drawn back.
    c.fillPolygon(std::vector<Point>{{x, y}, {x + 12, y}, {x + 5, y + 74}, {x, y + 74}},
                  hex(0xC0404A));
    c.fillPolygon(std::vector<Point>{{x + 38, y}, {x + 50, y}, {x + 50, y + 74}, {x + 45, y + 74}},
                  hex(0xC0404A));
    c.fillRect(x - 6, y + 76, x + 56, y + 82, hex(0xE8EEFC));
  }
  // A little tree in the middle window, and someone's shadow in the right one.
  newYearTree(c, rng, 153, 434, 40);
  c.fillEllipse(262, 396, 7, 8, hex(0x40283A));
  c.fillEllipse(262, 418, 11, 14, hex(0x40283A));

  // The cornice, deep in snow, with icicles at the corner.
  c.fillRect(0, kRoofY + 6, kRoofEdgeX + 6, kRoofY + 16, hex(0x5E4050));
  c.fillRect(0, kRoofY + 14, kRoofEdgeX + 6, kRoofY + 16, hex(0x2E1E2A));
  std::vector<Point> snow = {{0, kRoofY + 8}, {0, kRoofY}, {kRoofEdgeX - 10, kRoofY}};
  snow.push_back({kRoofEdgeX, kRoofY + 1});
  snow.push_back({kRoofEdgeX + 7, kRoofY + 5});
  snow.push_back({kRoofEdgeX + 8, kRoofY + 9});
  snow.push_back({kRoofEdgeX + 4, kRoofY + 10});
  c.fillPolygon(snow, hex(0xE6ECFA));
  c.fillRect(0, kRoofY + 6, kRoofEdgeX + 4, kRoofY + 10, hex(0xB8C4E4));
  for (double x = 6; x < kRoofEdgeX + 4; x += rng.uniform(7, 14)) {
    const double len = rng.uniform(4, 16);
    const std::vector<Point> icicle = {
        {x - 2, kRoofY + 15}, {x + 2, kRoofY + 15}, {x, kRoofY + 15 + len}};
    c.fillPolygon(icicle, hex(0xCFE0FF), 0.9);
  }
}

}  // namespace

Image roofPicture() {
  Canvas c(640, 480, 2, hex(0));
  Rng rng(31);
  sky(c, rng);
  distantTown(c, rng);
  building(c, rng);
  std::vector<Rect> clear = kCalm;
  snowfall(c, rng, 420, clear);
  return c.finish();
}

}  // namespace assetgen
