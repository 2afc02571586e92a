// The fall: the building's wall rushing past on the left, the hero tumbling
// beside it. Frame 1 shows the facade a few pixels higher than frame 0 and
// the snow streaks further up, so flipping between them reads as falling
// without flashing.
#include <cmath>

#include "Hero.h"
#include "Pictures.h"
#include "Scenery.h"

namespace assetgen {

namespace {

constexpr double kStoreyPx = 160;
constexpr double kWallRight = 300;
constexpr double kWindowW = 74;
constexpr double kWindowH = 92;
// How far frame 1's facade sits above frame 0's. The game swaps the two on
// every tick of the fall, many times a second, so the swap must not be a
// flash: a small judder moves little of the facade's bright snow and glass
// over the dark brick, while the rooms behind the glass and the hero keep
// still and the snow streaks rush up past him.
constexpr double kJudderPx = 3;
// How far the snow streaks rise between the frames.
constexpr double kSnowRisePx = 24;

const Rgb kBrick = hex(0x4E3242);
const Rgb kMortar = hex(0x3A2434);

// A neighbour in her headscarf, looking out as he goes by.
void neighbour(Canvas& c, double x, double y) {
  c.fillEllipse(x, y + 44, 22, 18, hex(0x6A4A8A));  // shoulders in a cardigan
  c.fillEllipse(x, y + 14, 15, 17, hex(0xC0384A));  // headscarf
  c.fillEllipse(x + 2, y + 17, 11, 12, hex(0xF4C8A6));
  c.fillPolygon(std::vector<Point>{{x - 6, y + 27}, {x, y + 34}, {x + 4, y + 26}}, hex(0xC0384A));
  // Wide eyes behind round glasses, and an astonished mouth.
  for (double ex : {x - 3, x + 7}) {
    c.fillEllipse(ex, y + 14, 4, 4, hex(0x2A2030));
    c.fillEllipse(ex, y + 14, 3, 3, hex(0xFFFFFF));
    c.fillEllipse(ex + 0.5, y + 14, 1.3, 1.3, hex(0x1A1420));
  }
  c.fillEllipse(x + 3, y + 23, 2.5, 3.5, hex(0x6A1A24));
  // A hand raised to her cheek.
  c.fillEllipse(x - 16, y + 24, 5, 6, hex(0xF4C8A6));
}

// What shows through a lit window, in the room's own place: the room is
// deeper than the facade and keeps still while the facade judders past.
void room(Canvas& c, Rng& rng, double x, double y, int kind) {
  if (kind == 0) {
    neighbour(c, x + kWindowW / 2, y + 26);
  } else if (kind == 1) {
    newYearTree(c, rng, x + kWindowW / 2, y + kWindowH - 2, 70);
  } else {
    // A lampshade and a cat on the sill.
    const double h = kWindowH;
    c.fillPolygon(
        std::vector<Point>{{x + 20, y + 14}, {x + 40, y + 14}, {x + 46, y + 30}, {x + 14, y + 30}},
        hex(0xE07A3A));
    c.fillEllipse(x + 52, y + h - 12, 12, 9, hex(0x3A3040));
    c.fillEllipse(x + 62, y + h - 22, 6, 6, hex(0x3A3040));
    c.fillPolygon(std::vector<Point>{{x + 58, y + h - 26},
                                     {x + 59, y + h - 32},
                                     {x + 62, y + h - 27},
                                     {x + 65, y + h - 32},
                                     {x + 66, y + h - 26}},
                  hex(0x3A3040));
  }
}

// A window with its top left corner at (x, y) on the facade; its room's is at
// (x, roomY).
void window(Canvas& c, Rng& rng, double x, double y, double roomY, int kind) {
  const double w = kWindowW;
  const double h = kWindowH;
  c.fillRect(x - 6, y - 6, x + w + 6, y + h + 4, hex(0x2A1A26));
  if (kind == 3) {
    c.fillRect(x, y, x + w, y + h, hex(0x1C1C34));  // nobody home
    c.fillRect(x + 4, y + 4, x + w / 2 - 3, y + h - 4, hex(0x2A2C48));
  } else {
    // The lamp's light, warmer low in the room; the two shades are close, so
    // that the glass's edge across the room hardly shows as it moves.
    c.glow(x + w / 2, roomY + h / 2, 110, hex(0xFFB050), 0.22);
    c.fillRect(x, y, x + w, y + h, hex(0xFFD98A));
    c.fillRect(x, roomY + h * 0.6, x + w, y + h, hex(0xFFCC78));
    room(c, rng, x, roomY, kind);
  }
  // Glazing bars, in silhouette where nobody is home.
  const Rgb bars = kind == 3 ? hex(0x584C5E) : hex(0xE8E0D0);
  c.fillRect(x + w / 2 - 2, y, x + w / 2 + 2, y + h, bars);
  c.fillRect(x, y + 30, x + w, y + 33, bars);
  if (kind != 3) {
    // Curtains, drawn closed over the bars' ends.
    c.fillPolygon(std::vector<Point>{{x, y}, {x + 14, y}, {x + 6, y + h}, {x, y + h}},
                  hex(0x3E7D6A));
    c.fillPolygon(
        std::vector<Point>{{x + w - 14, y}, {x + w, y}, {x + w, y + h}, {x + w - 6, y + h}},
        hex(0x3E7D6A));
  }
  // A snowy sill.
  c.fillRect(x - 10, y + h + 2, x + w + 10, y + h + 9, hex(0x6A4A58));
  c.fillPolygon(
      std::vector<Point>{
          {x - 10, y + h + 3}, {x - 6, y + h - 2}, {x + w + 6, y + h - 2}, {x + w + 10, y + h + 3}},
      hex(0xE6ECFA));
}

}  // namespace

Image wallPicture(int frame) {
  Canvas c(640, 480, 2, hex(0));
  Rng rng(55);
  // Open air on the right: night sky low over the town's glow.
  c.verticalGradient(0, 480, hex(0x141640), hex(0x3A2C5E));
  for (int i = 0; i < 40; ++i) {
    const double x = rng.uniform(kWallRight + 20, 640);
    const double y = rng.uniform(0, 480);
    const Rgb colours[] = {hex(0xFFC060), hex(0xFF6A6A), hex(0x70C0FF), hex(0xFFE8A0)};
    c.glow(x, y, rng.uniform(6, 16), colours[i % 4], 0.25);
  }
  // A firework far away, its burst a little wider in frame 1.
  firework(c, rng, 560, 90, frame == 0 ? 46 : 48, hex(0x50C0FF), hex(0xF0FFFF));

  // The wall, a little higher in frame 1.
  const double shift = frame == 0 ? 0 : -kJudderPx;
  c.fillRect(0, 0, kWallRight, 480, kBrick);
  for (double y = std::fmod(shift, 8.0) - 8; y < 480; y += 8) {
    const int row = static_cast<int>(std::floor((y - shift) / 8));
    const double off = (row % 2 == 0) ? 0 : 10;
    c.fillRect(0, y, kWallRight, y + 1, kMortar);
    for (double x = off; x < kWallRight; x += 20) {
      c.fillRect(x, y, x + 1, y + 8, kMortar);
    }
  }
  c.fillRect(kWallRight - 6, 0, kWallRight, 480, hex(0x6E4C60));
  for (int storey = -1; storey < 5; ++storey) {
    const double top = storey * kStoreyPx + shift;
    // A ledge between floors, snowed on.
    c.fillRect(0, top + 136, kWallRight + 10, top + 148, hex(0x5E4252));
    c.fillRect(0, top + 146, kWallRight + 10, top + 150, hex(0x2A1A26));
    c.fillRect(0, top + 132, kWallRight + 10, top + 137, hex(0xE6ECFA));
    Rng storeyRng(static_cast<std::uint64_t>(storey + 10));
    for (int k = 0; k < 3; ++k) {
      // One neighbour only; the other windows vary.
      const int kind = (storey == 1 && k == 1) ? 0 : 1 + (storey * 5 + k * 2 + 9) % 3;
      window(c, storeyRng, 18 + k * 96, top + 22, storey * kStoreyPx + 22, kind);
    }
  }

  // Streaks of snow rushing upwards past him.
  snowfall(c, rng, 110, {}, 12, frame == 0 ? 0 : kSnowRisePx);

  // The hero, tumbling in the open air beside the wall, in the same place in
  // both frames.
  const double hx = 470;
  const double hy = 340;
  for (int i = 0; i < 9; ++i) {
    const double x = hx - 60 + i * 15;
    c.line({x, hy - 120 - (i % 3) * 20}, {x, hy - 180 - (i % 2) * 60}, 2, hex(0xFFFFFF), 0.35);
  }
  c.setTransform(Affine::translate(hx, hy));
  drawFallingHero(c, frame);
  c.setTransform({});
  return c.finish();
}

}  // namespace assetgen
