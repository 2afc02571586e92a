// The game's rules, handler by handler. Each handler is a fixed sequence of
// steps, and the order of the steps matters: a picture that fails to load ends
// the handler there, with every step before it done.
#include "game/Unit1.h"

#include <array>
#include <cstdio>

#include "bitmap/FileNames.h"
#include "game/BuiltinPictures.h"

namespace {

using scene::Rect;
using scene::rgb;

constexpr scene::Colour kButtonFace = rgb(240, 240, 240);
constexpr scene::Colour kWindowText = rgb(0, 0, 0);
constexpr scene::Colour kScoreRed = rgb(255, 0, 0);

const scene::Font kDefaultFont{"MS Sans Serif", 11};
const scene::Font kScoreFont{"Times New Roman", 96};

scene::WindowSpec layout() {
  return {.caption = "Vyrtok       From Lemzovo       Happy New Year      Arkit",
          .left = 221,
          .top = 183,
          .clientWidth = 639,
          .clientHeight = 475,
          .background = kButtonFace};
}

struct Point {
  int left;
  int top;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width;
  int height;
};

// An element's box with its top-left corner at `corner`.
constexpr Rect boxAt(Point corner, Size size) {
  return Rect{corner.left, corner.top, size.width, size.height};
}

// Moves a picture element, left first, then top.
void moveTo(scene::PictureElement& e, Point to) {
  e.setLeft(to.left);
  e.setTop(to.top);
}

// The game's own pictures: each sprite and prompt the size of its element's
// box, each backdrop the built-in street's (Image4's box is a pixel larger).
constexpr Size kLegSize{63, 65};
constexpr Size kBodySize{153, 169};
constexpr Size kPromptSize{145, 129};
constexpr Size kBackdropSize{640, 480};

constexpr GamePicture gamePicture(std::string_view fileName, Size size) {
  return {fileName, size.width, size.height};
}

constexpr std::array<GamePicture, 9> kGamePictures{{
    gamePicture("LEG2.bmp", kLegSize),
    gamePicture("LEG1.bmp", kLegSize),
    gamePicture("BORIM.bmp", kBodySize),
    gamePicture("ROOF.bmp", kBackdropSize),
    gamePicture("SPACE.bmp", kPromptSize),
    gamePicture("JUMP.bmp", kPromptSize),
    gamePicture("WALL1.bmp", kBackdropSize),
    gamePicture("WALL2.bmp", kBackdropSize),
    gamePicture("STREET.bmp", kBackdropSize),
}};

// The sounds, in the order the game first plays them.
constexpr std::array<std::string_view, 3> kGameSounds{"WIND.WAV", "JUMP.WAV", "DEATH.WAV"};

constexpr auto kGameFileNames = [] {
  std::array<std::string_view, kGamePictures.size() + kGameSounds.size()> names{};
  auto name = names.begin();
  for (const GamePicture& picture : kGamePictures) {
    *name++ = picture.fileName;
  }
  for (std::string_view sound : kGameSounds) {
    *name++ = sound;
  }
  return names;
}();

// How an attempt starts. The window is laid out this way and the restart puts
// it all back, so a change here changes both.
constexpr Point kLeg1Start{-50, 248};   // Image1, off the window's left edge
constexpr Point kLeg2Start{-90, 248};   // Image2, 40 pixels behind it
constexpr Point kBodyStart{-100, 104};  // Image3
constexpr std::uint32_t kWalkStepMs = 500;
constexpr std::uint32_t kDrainStepMs = 250;
constexpr std::uint32_t kWindMs = 2000;
constexpr const char* kRoofPicture = "ROOF.bmp";
constexpr const char* kSpacePrompt = "SPACE.bmp";  // start-up asks for it as "Space.bmp"
constexpr const char* kNoKeyTyped = "SPACE";       // Label1 before the first key
constexpr const char* kFirstWallFrame = "1";       // Label3
constexpr const char* kNoScore = "0";              // Label4 before the first landing

// The walk ends here, at the roof's edge, and the jump starts here.
constexpr Point kEdge{180, 104};

// The other timers' paces.
constexpr std::uint32_t kJumpStepMs = 250;
constexpr std::uint32_t kFirstFallStepMs = 300;
constexpr std::uint32_t kPauseStepMs = 1000;

// The fall is 60 ticks of its countdown; the death pause is 3 of its own.
constexpr int kFallTicks = 60;
constexpr int kPauseTicks = 3;

// The jump arc: when the body stands exactly at `from`, it moves to `to`, and
// the legs follow at the walk's layout (unless it is the crouch).
struct ArcStep {
  Point from;
  Point to;
  bool legsFollow;
};
constexpr std::array<ArcStep, 7> kArc{{
    {kEdge, {180, 112}, false},  // crouch: only the body sinks
    {{180, 112}, {228, 48}, true},
    {{228, 48}, {284, 24}, true},
    {{284, 24}, {340, 80}, true},
    {{340, 80}, {380, 160}, true},
    {{380, 160}, {420, 240}, true},
    {{420, 240}, {460, 320}, true},
}};
constexpr Point kArcEnd{460, 320};
constexpr Point kLeg1Offset{50, 144};  // Image1 from the body
constexpr Point kLeg2Offset{10, 144};  // Image2 from the body

// The fall speeds up as its countdown passes these marks.
struct FallSpeed {
  int countdown;
  std::uint32_t intervalMs;
};
constexpr std::array<FallSpeed, 5> kFallSpeeds{{
    {50, 200},
    {40, 100},
    {30, 50},
    {20, 25},
    {10, 5},
}};

}  // namespace

std::span<const GamePicture> gamePictures() {
  return kGamePictures;
}

std::span<const std::string_view> gameFileNames() {
  return kGameFileNames;
}

const GamePicture* findGamePicture(std::string_view fileName) {
  for (const GamePicture& picture : kGamePictures) {
    if (scene::sameFileName(picture.fileName, fileName)) {
      return &picture;
    }
  }
  return nullptr;
}

std::string scoreText(int power) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", power);
  return text;
}

TForm1::TForm1(scene::Services services)
    : Form(std::move(services), layout()),
      Image4(add<scene::PictureElement>("Image4", Rect{0, 0, 641, 481}, true)),
      Image1(add<scene::PictureElement>("Image1", boxAt(kLeg1Start, kLegSize), true)),
      Image2(add<scene::PictureElement>("Image2", boxAt(kLeg2Start, kLegSize), true)),
      Image3(add<scene::PictureElement>("Image3", boxAt(kBodyStart, kBodySize), true)),
      Gauge1(add<scene::BarGauge>("Gauge1", Rect{480, 8, 153, 17}, true)),
      Label1(add<scene::TextLabel>("Label1", 672, 72, kNoKeyTyped, kDefaultFont, kWindowText,
                                   kButtonFace, true)),
      Image5(add<scene::PictureElement>("Image5", boxAt({312, 24}, kPromptSize), false)),
      Label3(add<scene::TextLabel>("Label3", 680, 200, kFirstWallFrame, kDefaultFont, kWindowText,
                                   kButtonFace, true)),
      Label4(add<scene::TextLabel>("Label4", 264, 216, kNoScore, kScoreFont, kWindowText, kScoreRed,
                                   false)),
      ProgressBar1(add<scene::ProgressBar>("ProgressBar1", Rect{648, 168, 73, 17}, 0, kFallTicks)),
      ProgressBar2(add<scene::ProgressBar>("ProgressBar2", Rect{656, 400, 57, 17}, 0, kPauseTicks)),
      Timer1(addTimer(kWalkStepMs, [this] { Timer1Timer(); })),
      Timer2(addTimer(kDrainStepMs, [this] { Timer2Timer(); })),
      Timer3(addTimer(kParkedMs, [this] { Timer3Timer(); })),
      Timer4(addTimer(kParkedMs, [this] { Timer4Timer(); })),
      Timer5(addTimer(kWindMs, [this] { Timer5Timer(); })),
      Timer6(addTimer(kParkedMs, [this] { Timer6Timer(); })) {
  // What the window shows until the files replace it, decoded only if it is
  // ever shown: start-up's files usually replace it before the first frame.
  Image4.setBuiltinPicture(builtin::streetBitmap());
  Image1.setBuiltinPicture(builtin::legBitmap1());
  Image2.setBuiltinPicture(builtin::legBitmap2());
  Image3.setBuiltinPicture(builtin::figureBitmap());
}

void TForm1::FormCreate() {
  playSound("WIND.WAV");
  Image1.setTransparent(true);
  Image2.setTransparent(true);
  Image3.setTransparent(true);
  Image5.setTransparent(true);
  // Crossed on purpose: Image1, the leg in front whenever the hero stands still,
  // wears "LEG2.bmp" and Image2, the one behind, "LEG1.bmp". The walk and the
  // jump never look at the pictures; the crossing is the game's own look, so
  // leave it crossed.
  Image1.loadPicture("LEG2.bmp");
  Image2.loadPicture("LEG1.bmp");
  Image3.loadPicture("BORIM.bmp");
  Image4.loadPicture(kRoofPicture);
  Image5.loadPicture("Space.bmp");
}

void TForm1::Timer1Timer() {
  // The leg further behind steps forward; on a tie Image1 does.
  const int a = Image1.left();
  const int b = Image2.left();
  const bool image2Steps = a > b;
  if (image2Steps) {
    Image2.setLeft(b + 70);
  } else {
    Image1.setLeft(a + 70);
  }
  Image3.setLeft(Image3.left() + 35);
  Image3.setTop(Image3.top() + (image2Steps ? -10 : 10));
  // The walk ends at the roof's edge.
  if (Image3.left() == kEdge.left) {
    Image5.show();
    Timer1.setInterval(kWalkParkedMs);
  }
}

void TForm1::Timer2Timer() {
  Gauge1.setValue(Gauge1.value() - 1);
}

void TForm1::FormKeyPress(char key) {
  Label1.setCaption(std::string(1, key));
  Image5.hide();
}

void TForm1::FormKeyUp() {
  if (Label1.caption() == " ") {
    Gauge1.setValue(Gauge1.value() + 1);
  } else {
    // Anything but a space was typed last: jump.
    playSound("JUMP.WAV");
    Timer2.setInterval(kParkedMs);
    Timer3.setInterval(kJumpStepMs);
    Gauge1.hide();
    Image5.hide();
    Image5.loadPicture(kSpacePrompt);
  }
  if (Gauge1.value() == 100) {
    Image5.loadPicture("JUMP.bmp");
    Image5.show();
  }
}

void TForm1::Timer3Timer() {
  Image5.hide();
  Image5.loadPicture(kSpacePrompt);

  // The body's position is the arc's step counter.
  const Point body{Image3.left(), Image3.top()};
  for (const ArcStep& step : kArc) {
    if (body == step.from) {
      moveTo(Image3, step.to);
      if (step.legsFollow) {
        moveTo(Image1, {step.to.left + kLeg1Offset.left, step.to.top + kLeg1Offset.top});
        moveTo(Image2, {step.to.left + kLeg2Offset.left, step.to.top + kLeg2Offset.top});
      }
      return;
    }
  }
  if (body == kArcEnd) {
    // Off the roof: the fall begins.
    Timer3.setInterval(kParkedMs);
    ProgressBar1.setPosition(kFallTicks);
    Timer4.setInterval(kFirstFallStepMs);
    Image1.hide();
    Image2.hide();
    Image3.hide();
    moveTo(Image3, kBodyStart);
    Image4.loadPicture("WALL1.bmp");
    Label3.setCaption(kFirstWallFrame);
  }
}

void TForm1::Timer4Timer() {
  ProgressBar1.setPosition(ProgressBar1.position() - 1);
  if (Label3.caption() == kFirstWallFrame) {
    Image4.loadPicture("WALL2.bmp");
    Label3.setCaption("2");
  } else {
    Image4.loadPicture("WALL1.bmp");
    Label3.setCaption(kFirstWallFrame);
  }
  const int countdown = ProgressBar1.position();
  for (const FallSpeed& speed : kFallSpeeds) {
    if (countdown == speed.countdown) {
      Timer4.setInterval(speed.intervalMs);
    }
  }
  if (countdown == 0) {
    // The landing.
    Timer4.setInterval(kParkedMs);
    Timer5.setInterval(kParkedMs);
    playSound("DEATH.WAV");
    Image4.loadPicture("STREET.bmp");
    Label4.show();
    Timer6.setInterval(kPauseStepMs);
    Label4.setCaption(scoreText(Gauge1.value()));
  }
}

void TForm1::Timer5Timer() {
  playSound("WIND.WAV");
}

void TForm1::Timer6Timer() {
  ProgressBar2.setPosition(ProgressBar2.position() + 1);
  if (ProgressBar2.position() != kPauseTicks) {
    return;
  }
  // Everything back as start-up left it; the walk begins again.
  Timer1.setInterval(kWalkStepMs);
  Timer2.setInterval(kDrainStepMs);
  Timer3.setInterval(kParkedMs);
  Timer4.setInterval(kParkedMs);
  Timer5.setInterval(kWindMs);
  Timer6.setInterval(kParkedMs);
  moveTo(Image1, kLeg1Start);
  moveTo(Image2, kLeg2Start);
  moveTo(Image3, kBodyStart);
  Image1.show();
  Image2.show();
  Image3.show();
  Label1.setCaption(kNoKeyTyped);
  Label3.setCaption(kFirstWallFrame);
  ProgressBar1.setPosition(0);
  ProgressBar2.setPosition(0);
  Gauge1.setValue(0);
  Gauge1.show();
  Image4.loadPicture(kRoofPicture);
  Image5.hide();
  Image5.loadPicture(kSpacePrompt);
  Label4.hide();
  Label4.setCaption(kNoScore);
}
