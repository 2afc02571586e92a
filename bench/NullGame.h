// The real game on the null platform, in the folder of its own pictures, on
// the virtual clock: what the benchmarks measure.
#pragma once

#include <chrono>
#include <cstdint>

#include "game/Unit1.h"
#include "platform/null/BlockText.h"
#include "platform/null/CollectedErrorBoxes.h"
#include "platform/null/SilentSound.h"
#include "scene/EventLoop.h"

namespace bench {

// A base so that the platform is built before, and outlives, the game.
struct NullPlatform {
  scene::VirtualClock clock;
  platform::null::SilentSound sound;
  platform::null::CollectedErrorBoxes boxes;
  platform::null::BlockText text;
};

struct NullGame : NullPlatform {
  TForm1 form{scene::Services{clock, sound, ROOFJUMP_ASSETS_DIR}};
  scene::EventLoop loop{form, boxes, "roofjump"};

  // A key that types a character, struck and let go.
  void tap(char key) {
    loop.keyPress(key);
    loop.keyUp();
  }
  void advanceTo(std::int64_t ms) {
    scene::runVirtualTime(clock, loop, scene::Time(std::chrono::milliseconds(ms)));
  }
  // The first error the game showed, or nothing: a benchmark of a game that
  // could not read its pictures measures nothing worth having.
  const char* firstError() const {
    return boxes.boxes().empty() ? nullptr : boxes.boxes().front().text.c_str();
  }
};

}  // namespace bench
