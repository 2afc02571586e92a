// The game: one window, TForm1, with every element and timer it is made of and
// the nine handlers that carry an attempt from the walk-in to the restart. It
// keeps no state of its own: positions, captions, values and the timers'
// intervals are the state.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "scene/Element.h"
#include "scene/Form.h"
#include "scene/Timer.h"

class TForm1 final : public scene::Form {
 public:
  // A timer is never switched off, only parked with an interval long enough to
  // look like stopped: 50 minutes, or 33 min 20 s for the walk.
  static constexpr std::uint32_t kParkedMs = 3'000'000;
  static constexpr std::uint32_t kWalkParkedMs = 2'000'000;

  // Lays out the window: every element with its design values, in creation
  // order, and the six timers, which start counting at once.
  explicit TForm1(scene::Services services);

  // Start-up: wind, transparency, the five pictures.
  void FormCreate();
  // A typed character; a released key.
  void FormKeyPress(char key);
  void FormKeyUp();
  void Timer1Timer();  // walk-in, one step every 500 ms
  void Timer2Timer();  // power drain, one point every 250 ms
  void Timer3Timer();  // jump arc, one point every 250 ms
  void Timer4Timer();  // fall past the wall, faster and faster, and the landing
  void Timer5Timer();  // wind, every 2 s
  void Timer6Timer();  // three seconds in the street, then the next attempt

  void keyPress(char key) override { FormKeyPress(key); }
  void keyUp() override { FormKeyUp(); }

  // In creation order, which is the drawing order.
  scene::PictureElement& Image4;     // backdrop: roof, wall frames, street
  scene::PictureElement& Image1;     // one leg
  scene::PictureElement& Image2;     // the other leg
  scene::PictureElement& Image3;     // the hero's body
  scene::BarGauge& Gauge1;           // power meter: the power is its value
  scene::TextLabel& Label1;          // off-screen: the last typed character
  scene::PictureElement& Image5;     // prompt: tap space, or jump
  scene::TextLabel& Label3;          // off-screen: the wall frame, "1" or "2"
  scene::TextLabel& Label4;          // the score box
  scene::ProgressBar& ProgressBar1;  // off-screen: the fall countdown, 60 to 0
  scene::ProgressBar& ProgressBar2;  // off-screen: seconds since the landing

  scene::Timer& Timer1;
  scene::Timer& Timer2;
  scene::Timer& Timer3;
  scene::Timer& Timer4;
  scene::Timer& Timer5;
  scene::Timer& Timer6;
};

// The power as the score box shows it: three digits, "000" to "100".
std::string scoreText(int power);

// A picture file the game reads, and the size of the game's own: a sprite or
// a prompt fills its element's box; a backdrop is the size of the built-in
// street it replaces. The game draws whatever size a file has, from its
// element's top-left corner; a picture maker wants these.
struct GamePicture {
  std::string_view fileName;  // as the game names it
  int widthPx;
  int heightPx;
};

// The nine picture files, in the order the game first reads them.
std::span<const GamePicture> gamePictures();

// The game's twelve files: the nine pictures, then the three sounds
// ("WIND.WAV", "JUMP.WAV", "DEATH.WAV"), each as the game names it.
std::span<const std::string_view> gameFileNames();

// The game's picture named `fileName` (a name, not a path), matched as the
// game matches its files, without regard to letter case; null when the game
// reads no picture of that name.
const GamePicture* findGamePicture(std::string_view fileName);
