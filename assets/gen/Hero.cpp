// The hero's drawing, in the sprites' own pixel frames. Each part is an
// outlined polygon; outlines of touching parts merge because every outline is
// drawn before any fill of the same group.
#include "Hero.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace assetgen {

namespace {

constexpr double kOutline = 2.0;

const Rgb kCoat = hex(0x3E7D4A);
const Rgb kCoatShade = hex(0x2C5C38);
const Rgb kCoatLight = hex(0x5A9E60);
const Rgb kFur = hex(0xF1E8D2);
const Rgb kFurShade = hex(0xC9BC9E);
const Rgb kBelt = hex(0x3A2618);
const Rgb kBuckle = hex(0xF0C53A);
const Rgb kSkin = hex(0xF4C29C);
const Rgb kSkinShade = hex(0xDC9B76);
const Rgb kCheek = hex(0xEE8F86);
const Rgb kBeard = hex(0xD97B34);
const Rgb kBeardShade = hex(0xB25E22);
const Rgb kCap = hex(0xD7353A);
const Rgb kCapShade = hex(0xA8242C);
const Rgb kWhite = hex(0xFAFAF5);
const Rgb kMitten = hex(0xD7353A);
const Rgb kTrousers = hex(0x3F4D72);
const Rgb kTrousersShade = hex(0x2E3A59);
const Rgb kBoot = hex(0x6E6674);
const Rgb kBootShade = hex(0x534C59);
const Rgb kSole = hex(0x2A2230);

struct Part {
  std::vector<Point> pts;
  Rgb fill;
};

void drawGroup(Canvas& c, const std::vector<Part>& parts) {
  for (const Part& p : parts) {
    c.polyline(p.pts, 2 * kOutline, kInk, true);
  }
  for (const Part& p : parts) {
    c.fillPolygon(p.pts, p.fill);
  }
}

std::vector<Point> circle(double cx, double cy, double r) {
  return ellipsePoints(cx, cy, r, r);
}

std::vector<Point> transformed(std::vector<Point> pts, const Affine& t) {
  for (Point& p : pts) {
    p = t.apply(p);
  }
  return pts;
}

// A sleeve hanging from `shoulder`, swung by `rad`, with a fur cuff and a mitten.
void drawArm(Canvas& c, Point shoulder, double rad, Rgb sleeve, Rgb cuff, Rgb mitten) {
  const Affine swing = Affine::rotationAbout(shoulder, -rad);
  const double sx = shoulder.x;
  const double sy = shoulder.y;
  const std::vector<Point> arm = {{sx - 11, sy - 4},  {sx + 9, sy - 6},  {sx + 13, sy + 14},
                                  {sx + 12, sy + 44}, {sx - 6, sy + 46}, {sx - 11, sy + 16}};
  const std::vector<Point> cuffPts = {
      {sx - 8, sy + 40}, {sx + 14, sy + 38}, {sx + 15, sy + 48}, {sx - 8, sy + 50}};
  drawGroup(c, {{transformed(arm, swing), sleeve}});
  drawGroup(
      c,
      {{transformed(circle(sx + 4, sy + 56, 8.5), swing), mitten},
       {transformed({{sx + 8, sy + 52}, {sx + 15, sy + 47}, {sx + 18, sy + 53}, {sx + 12, sy + 58}},
                    swing),
        mitten}});
  drawGroup(c, {{transformed(cuffPts, swing), cuff}});
}

}  // namespace

void drawBody(Canvas& c, const BodyPose& pose) {
  const Point shoulder{80, 92};
  if (pose.farArm) {
    drawArm(c, {shoulder.x - 12, shoulder.y - 2}, pose.farArmRad, kCoatShade, kFurShade, kCapShade);
  }

  // The coat flares from the shoulders to a hem just above the boots.
  const std::vector<Point> coat = {{56, 80},   {102, 78},  {112, 92}, {117, 112}, {121, 140},
                                   {126, 162}, {100, 166}, {70, 167}, {40, 166},  {19, 163},
                                   {27, 138},  {37, 110},  {44, 90}};
  drawGroup(c, {{coat, kCoat}});
  // Shade down the back, light on the belly.
  c.fillPolygon(
      std::vector<Point>{
          {44, 92}, {56, 84}, {52, 112}, {44, 140}, {38, 163}, {21, 161}, {28, 137}, {37, 111}},
      kCoatShade);
  c.fillPolygon(std::vector<Point>{{104, 96}, {110, 96}, {114, 112}, {108, 112}}, kCoatLight);
  // Fur along the hem and down the front edge.
  drawGroup(c, {{{{18, 157},
                  {60, 160},
                  {100, 159},
                  {127, 156},
                  {129, 166},
                  {100, 169},
                  {60, 169},
                  {16, 167}},
                 kFur},
                {{{106, 84},
                  {114, 100},
                  {120, 130},
                  {126, 158},
                  {119, 160},
                  {113, 130},
                  {107, 102},
                  {101, 86}},
                 kFur}});
  // The belt and its buckle.
  drawGroup(c, {{{{33, 120}, {117, 116}, {119, 127}, {31, 131}}, kBelt}});
  drawGroup(c, {{{{101, 113}, {114, 112}, {115, 130}, {102, 131}}, kBuckle}});
  c.fillRect(105, 118, 111, 125, kBelt);

  // The head, with an ear and a rosy face.
  drawGroup(c, {{ellipsePoints(82, 52, 22, 24), kSkin}, {circle(110, 54, 7.5), kSkin}});
  c.fillEllipse(70, 60, 6, 8, kSkinShade);
  drawGroup(c, {{{{60, 36}, {72, 38}, {70, 52}, {64, 60}, {59, 50}}, kBeard}});
  c.fillEllipse(98, 60, 5, 4, kCheek);
  // Nose highlight.
  c.fillEllipse(111, 51, 2.5, 2, hex(0xFBE0CB));

  // The beard: a bushy ginger mass from the ear down over the chest.
  std::vector<Part> beard;
  for (const auto& [x, y, r] : std::vector<std::tuple<double, double, double>>{{74, 68, 9},
                                                                               {84, 74, 11},
                                                                               {96, 72, 10},
                                                                               {104, 66, 7},
                                                                               {78, 84, 10},
                                                                               {92, 86, 11},
                                                                               {102, 82, 8},
                                                                               {86, 97, 9},
                                                                               {97, 96, 7},
                                                                               {90, 106, 5}}) {
    beard.push_back({circle(x, y, r), kBeard});
  }
  drawGroup(c, beard);
  c.fillEllipse(84, 94, 6, 5, kBeardShade);
  c.fillEllipse(76, 78, 5, 4, kBeardShade);
  // Moustache under the nose, and the mouth.
  drawGroup(c, {{{{94, 64}, {104, 60}, {114, 63}, {110, 68}, {100, 68}}, kBeard}});
  if (pose.scared) {
    drawGroup(c, {{ellipsePoints(104, 74, 4, 5.5), hex(0x5A1A22)}});
  } else {
    c.fillRect(100, 71, 107, 73, hex(0x7A2E2E));
  }

  // Eye and brow.
  if (pose.scared) {
    c.fillEllipse(97, 49, 5, 5.5, kWhite);
    c.fillEllipse(99, 49, 2.5, 3, kInk);
    c.line({91, 41}, {102, 41}, 3, kBeardShade);
  } else {
    c.fillEllipse(97, 49, 2.6, 3.4, kInk);
    c.fillRect(97, 47, 98, 48, kWhite);
    c.line({91, 43}, {102, 42}, 3, kBeardShade);
  }

  // The bobble cap: a knitted dome slouching back, a folded cuff, a bobble.
  drawGroup(c, {{{{58, 36}, {60, 18}, {70, 6}, {86, 1}, {100, 5}, {108, 16}, {110, 34}}, kCap},
                {{{62, 16}, {54, 6}, {42, 4}, {40, 12}, {52, 18}, {60, 26}}, kCap}});
  c.fillPolygon(std::vector<Point>{{64, 28}, {68, 14}, {78, 6}, {72, 18}, {70, 30}}, kCapShade);
  // Knitted stripes on the dome.
  c.fillPolygon(std::vector<Point>{{60, 23}, {108, 21}, {109, 25}, {60, 27}}, kWhite);
  c.fillPolygon(std::vector<Point>{{65, 13}, {105, 11}, {107, 15}, {63, 17}}, kWhite);
  drawGroup(c, {{{{56, 28}, {111, 26}, {113, 38}, {56, 40}}, kWhite}});
  c.fillRect(58, 36, 111, 38, hex(0xD5D8E0));
  std::vector<Part> bobble;
  for (const auto& [x, y, r] : std::vector<std::tuple<double, double, double>>{
           {38, 8, 7}, {33, 15, 6}, {43, 15, 5}, {34, 4, 5}}) {
    bobble.push_back({circle(x, y, r), kWhite});
  }
  drawGroup(c, bobble);

  // A fur collar under the beard at the back of the neck.
  drawGroup(c, {{{{52, 82}, {62, 74}, {72, 80}, {68, 92}, {54, 92}}, kFur}});

  drawArm(c, shoulder, pose.nearArmRad, kCoat, kFur, kMitten);
}

LegPose legPoseStep1() {
  return {{30, 2}, {22, 64}, 0.0};
}
LegPose legPoseStep2() {
  return {{34, 2}, {12, 64}, 0.35};
}

void drawLeg(Canvas& c, const LegPose& pose) {
  // The boot, heel at the origin, toe forward, drawn tilted about its toe.
  const double bootLen = 31;
  const Point toe{pose.heel.x + bootLen, pose.heel.y};
  const Affine tilt = Affine::rotationAbout(toe, -pose.bootTiltRad);
  auto boot = [&](std::vector<Point> pts) {
    for (Point& p : pts) {
      p = tilt.apply({pose.heel.x + p.x, pose.heel.y + p.y});
    }
    return pts;
  };
  const Point ankle = boot({{9, -15}})[0];

  // Knee: two equal bones from hip to ankle, the knee bending forward.
  const double bone = 27;
  const double dx = ankle.x - pose.hip.x;
  const double dy = ankle.y - pose.hip.y;
  const double d = std::hypot(dx, dy);
  const double half = std::min(d / 2, bone);
  const double out = std::sqrt(std::max(0.0, bone * bone - half * half));
  const Point knee{pose.hip.x + dx / 2 + dy / d * out, pose.hip.y + dy / 2 - dx / d * out};

  drawGroup(
      c, {{boot({{-1, -3}, {0, 0}, {31, 0}, {34, -5}, {30, -11}, {20, -14}, {17, -27}, {1, -27}}),
           kBoot}});
  c.fillPolygon(boot({{0, -4}, {33, -4}, {34, -1}, {31, 0}, {0, 0}}), kSole);
  c.fillPolygon(boot({{2, -24}, {6, -24}, {5, -6}, {2, -6}}), kBootShade);
  // A crust of snow on the toe.
  c.fillPolygon(boot({{24, -10}, {30, -9}, {32, -6}, {26, -6}}), kWhite);

  // The trouser leg: thigh and shin as thick strokes, outlined as one.
  const double w = 17;
  const Point cuff = boot({{9, -22}})[0];
  c.line(pose.hip, knee, w + 2 * kOutline, kInk);
  c.line(knee, cuff, w - 2 + 2 * kOutline, kInk);
  c.line(pose.hip, knee, w, kTrousers);
  c.line(knee, cuff, w - 2, kTrousers);
  // A crease down the front of the leg.
  c.line({pose.hip.x + 4, pose.hip.y + 4}, {knee.x + 3, knee.y}, 2, kTrousersShade);
  c.line({knee.x + 2, knee.y + 2}, {cuff.x + 4, cuff.y}, 2, kTrousersShade);
}

void drawFallingHero(Canvas& c, int frame) {
  // Built from the same parts as the sprites, arms thrown up, legs apart. Only
  // the far arm, dark and mostly behind him, moves between the frames: the
  // game swaps them many times a second, and a whole figure that changes
  // pose would flash.
  const Affine base = c.transform();
  const Affine whole = base.after(Affine::rotation(-0.08));
  const LegPose legA{{30, 2}, {22, 58}, 0.1};
  const LegPose legB{{34, 2}, {12, 60}, 0.25};
  c.setTransform(whole.after(Affine::translate(-76 + 8, -60)));
  drawLeg(c, legB);
  c.setTransform(whole.after(Affine::translate(-76 + 42, -66)));
  drawLeg(c, legA);
  c.setTransform(whole.after(Affine::translate(-76, -210)));
  BodyPose pose;
  pose.scared = true;
  pose.farArm = true;
  pose.nearArmRad = 3.5;
  pose.farArmRad = frame == 0 ? 2.65 : 2.75;
  drawBody(c, pose);
  c.setTransform(base);
}

}  // namespace assetgen
