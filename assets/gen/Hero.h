// The hero: a bearded man in a bobble cap and a belted sheepskin coat, facing
// right; and his legs, trousers tucked into felt boots.
#pragma once

#include "Canvas.h"

namespace assetgen {

// The sprites' see-through background.
constexpr Rgb kKeyMagenta = {255, 0, 255};
// Every sprite outline.
constexpr Rgb kInk = hex(0x1B1422);

struct BodyPose {
  // The near arm's swing from hanging straight down, forward positive.
  double nearArmRad = 0.18;
  // The far arm shows only when he flails.
  bool farArm = false;
  double farArmRad = 0;
  bool scared = false;
};

// The body in its own frame, 153 x 169: coat hem near y 166 over the legs'
// hips, which sit at (x + 26..40, y + 144) for legs at (x + 10 or x + 50).
void drawBody(Canvas& c, const BodyPose& pose);

struct LegPose {
  Point hip;
  Point heel;          // bottom of the heel when the sole is flat
  double bootTiltRad;  // heel raised about the toe, positive
};

// One leg in its own frame, 63 x 65: hip at the top, sole on the bottom row.
void drawLeg(Canvas& c, const LegPose& pose);
LegPose legPoseStep1();  // planted, nearly straight
LegPose legPoseStep2();  // pushing off, heel up

// The whole hero tumbling, centred near (0, 0) in the canvas's transform;
// `frame` 0 or 1 swings his far arm a little, the rest is the same.
void drawFallingHero(Canvas& c, int frame);

}  // namespace assetgen
