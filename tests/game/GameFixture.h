// The game on the virtual clock, in a folder of tiny pictures: each file a
// solid colour of its own, so a test can tell which file an element shows.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "BmpBuilder.h"
#include "Harness.h"
#include "SystemTexts.h"
#include "bitmap/PathText.h"
#include "game/Unit1.h"

namespace game_test {

struct PictureFile {
  const char* name;
  scene::Colour colour;
};

// Every picture the game reads ("Space.bmp" finds "SPACE.bmp").
inline constexpr std::array<PictureFile, 9> kPictureFiles{{
    {"ROOF.bmp", scene::rgb(10, 20, 30)},
    {"WALL1.bmp", scene::rgb(40, 40, 40)},
    {"WALL2.bmp", scene::rgb(50, 50, 50)},
    {"STREET.bmp", scene::rgb(60, 60, 60)},
    {"LEG1.bmp", scene::rgb(70, 0, 0)},
    {"LEG2.bmp", scene::rgb(80, 0, 0)},
    {"BORIM.bmp", scene::rgb(90, 0, 0)},
    {"SPACE.bmp", scene::rgb(0, 100, 0)},
    {"JUMP.bmp", scene::rgb(0, 110, 0)},
}};

using bmptest::solidBitmap;

// An element's top-left corner.
struct Pos {
  int left;
  int top;
  bool operator==(const Pos&) const = default;
};
inline void PrintTo(const Pos& p, std::ostream* os) {
  *os << "(" << p.left << ", " << p.top << ")";
}

// The times of an attempt, from its start, as the tests play it: walk in,
// charge and jump just after the walk ends, ride the arc, fall, land, rest.
inline constexpr std::int64_t kWalkStepMs = 500;
inline constexpr std::int64_t kEdgeMs = 4000;  // the walk ends: the body at the roof's edge
inline constexpr std::int64_t kJumpMs = kEdgeMs + 100;  // the tests jump here
inline constexpr std::int64_t kJumpStepMs = 250;
inline constexpr std::int64_t kArcMs = 8 * kJumpStepMs;  // crouch, six points, off the roof
inline constexpr std::int64_t kFallMs = 6800;            // ten ticks each of 300 ms ... 5 ms
inline constexpr std::int64_t kDeathPauseMs = 3000;
inline constexpr std::int64_t kFallStartMs = kJumpMs + kArcMs;
inline constexpr std::int64_t kLandingMs = kFallStartMs + kFallMs;
inline constexpr std::int64_t kAttemptMs = kLandingMs + kDeathPauseMs;

// Any character but a blank makes the next release a jump.
inline constexpr char kJumpKey = 'j';

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    for (const auto& f : kPictureFiles) {
      h.folder.write(f.name, solidBitmap(f.colour));
    }
  }

  // Start-up as the program does it: the window exists, then FormCreate runs.
  void start() { h.create(); }

  // The picture file an element shows now: its name, "none" when it has no
  // picture, or "built-in".
  static std::string shows(const scene::PictureElement& e) {
    if (e.picture().empty()) {
      return "none";
    }
    for (const auto& f : kPictureFiles) {
      if (e.picture().at(0, 0) == f.colour) {
        return f.name;
      }
    }
    return "built-in";
  }

  static Pos at(const scene::Element& e) { return {e.left(), e.top()}; }

  std::string cannotOpen(std::string_view name) const {
    return "Cannot open file \"" + scene::pathText(h.folder.path() / name) + "\". " +
           testing_support::missingFileText() + ".";
  }

  int power() const { return h.form.Gauge1.value(); }
  void tapSpaces(int n) {
    for (int i = 0; i < n; ++i) {
      h.tap(' ');
    }
  }

  // Lets the walk run to the edge and a moment past it, where the tests jump.
  void walkToEdge() { h.advanceTo(kJumpMs); }
  // A jump key, struck and let go now.
  void jump() {
    h.tap(kJumpKey);
    jumpedAtMs_ = h.nowMs();
  }
  // `power` space releases, then the jump.
  void jumpWithPower(int power) {
    tapSpaces(power);
    jump();
  }
  // Timed from the last jump (kJumpMs before any): to the tick that ends the
  // arc and starts the fall ...
  void flyOffTheRoof() { h.advanceTo(jumpedAtMs_ + kArcMs); }
  // ... and to the landing in the street.
  void fallToStreet() { h.advanceTo(jumpedAtMs_ + kArcMs + kFallMs); }

  testing_support::Harness<TForm1> h;

 private:
  std::int64_t jumpedAtMs_ = kJumpMs;
};

}  // namespace game_test
