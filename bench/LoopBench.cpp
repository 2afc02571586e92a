// The desktop loop, measured for real: start-up to the first frame, CPU
// while the hero waits at the edge, the fall's real length against its
// nominal 6.8 s, the lateness of 5 ms ticks, the cost of a frame, and peak
// memory. Needs a display (bench/loop_bench.sh brings its own Xvfb).
//   loop_bench ASSETS_FOLDER
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Fall.h"
#include "TickForm.h"
#include "bitmap/Bitmap.h"
#include "game/BuiltinPictures.h"
#include "game/Unit1.h"
#include "platform/sdl/ErrorBoxWindows.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/RealClock.h"
#include "platform/sdl/RealTimeLoop.h"
#include "platform/sdl/TtfText.h"
#include "platform/sdl/VideoSession.h"
#include "platform/sdl/WavePlayer.h"
#include "scene/Compositor.h"
#include "scene/GameSession.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::ms;
using bench::percentile;
using bench::TickForm;
using scene::Time;

// Adds user and system time, each as whole seconds plus microseconds over 1e6. Callers pass
// RUSAGE_SELF for the whole process or RUSAGE_THREAD for the calling thread only; the result of
// getrusage is not checked, so a failed call leaves the zeroed struct and gives 0.
double cpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// On Linux ru_maxrss is in kilobytes and is the peak since the process began, so it covers every
// step measured before the call, not just the running game.
long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The game as roofjump runs it, with the figures taken on the way.
void measureGame(const std::filesystem::path& folder, Clock::time_point programStart) {
  // Each call prints the time since the previous mark, not since start; `last` is captured by
  // value and updated in the mutable lambda. The first mark measures from programStart, so "SDL
  // video" also holds what main did before measureGame, including building the VideoSession.
  auto mark = [programStart, last = programStart](const char* what) mutable {
    const auto now = Clock::now();
    std::printf("  %-28s %7.1f ms\n", what,
                std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  };
  std::printf("start-up, step by step:\n");
  mark("SDL video");
  platform::sdl::WavePlayer sound(folder);
  mark("sound");
  platform::sdl::TtfText text;
  // These two renders happen inside the "fonts" step, so their cost is counted there and not in a
  // later step.
  text.render("0", {"Times New Roman", 96});
  text.render("SPACE", {"MS Sans Serif", 11});
  mark("fonts");
  platform::sdl::RealClock clock;
  TForm1 form({clock, sound, folder});
  platform::sdl::GameWindow window(form.window(),
                                   scene::decodeBitmap(builtin::iconBitmap()).picture);
  mark("form and window");
  const scene::WindowSpec& layout = form.window();
  platform::sdl::ErrorBoxWindows boxes(
      text, {layout.left, layout.top, layout.clientWidth, layout.clientHeight});
  scene::GameSession session(form, boxes, text,
                             scene::FramePacer::refreshOf(window.refreshRateHz()), "roofjump");
  // FormCreate runs through the session's start, and its time is counted under the "FormCreate"
  // mark.
  session.start([&form] { form.FormCreate(); });
  mark("FormCreate");
  platform::sdl::RealTimeLoop desktop(session, clock, window, boxes);

  // Runs the real loop only until the session has recorded a first frame.
  desktop.run([&] { return session.firstFrameAt().has_value(); });
  mark("shown");
  // firstFrameAt is a time on the game clock; toSteady converts it to steady_clock so it can be
  // compared with programStart.
  const auto firstFrame = clock.toSteady(*session.firstFrameAt());
  std::printf("start-up to the first frame shown: %.1f ms (audio driver: %s)\n",
              std::chrono::duration<double, std::milli>(firstFrame - programStart).count(),
              sound.driver().c_str());

  // The walk, then ten seconds of waiting at the edge.
  desktop.run([&] { return form.Image3.left() == 180; });
  // The idle window begins once the hero stands at x 180, the same test the null-platform
  // benchmarks use for being at the edge.
  const Time idleStart = clock.now();
  const double cpuStart = cpuSeconds(RUSAGE_SELF);
  const double threadStart = cpuSeconds(RUSAGE_THREAD);
  const long framesBefore = session.framesShown();
  desktop.run([&] { return clock.now() - idleStart >= std::chrono::seconds(10); });
  // CPU share is CPU seconds over wall seconds: for example, 0.05 s of CPU over 10 s gives 0.5 %
  // of a core. The process figure includes every thread, while the thread figure covers only the
  // loop's thread.
  const double wall = ms(clock.now() - idleStart) / 1000.0;
  std::printf(
      "CPU while waiting at the edge: %.2f %% of a core (loop thread %.2f %%), %ld frames "
      "in %.1f s\n",
      100.0 * (cpuSeconds(RUSAGE_SELF) - cpuStart) / wall,
      100.0 * (cpuSeconds(RUSAGE_THREAD) - threadStart) / wall,
      session.framesShown() - framesBefore, wall);

  // The fall is timed on the real loop by handing timeTheFall a runner that calls desktop.run with
  // its stop test.
  bench::timeTheFall(session, form, clock, [&](auto done) { desktop.run(done); });

  // What one frame costs: composing the whole window and showing it.
  scene::Framebuffer frame = scene::makeFramebuffer(form);
  // These frames are composed and presented here directly, outside the loop, 100 times. The median
  // of 100 is the value at index floor(0.5 * 99) = 49 after sorting.
  std::vector<double> composeMs;
  std::vector<double> presentMs;
  for (int i = 0; i < 100; ++i) {
    const auto t0 = Clock::now();
    scene::compose(form, text, frame);
    const auto t1 = Clock::now();
    window.present(frame);
    const auto t2 = Clock::now();
    composeMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    presentMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  std::printf("one frame: compose %.2f ms, present %.2f ms (medians of 100)\n",
              percentile(composeMs, 50), percentile(presentMs, 50));
  // Divides kilobytes by 1024 to print megabytes.
  std::printf("peak memory with the game running: %.1f MB\n",
              static_cast<double>(peakKilobytes()) / 1024.0);
}

// Builds a fresh platform stack around a TickForm; `drawing` chooses whether each 5 ms tick loads
// a wall picture. The window gets an empty icon, and the boxes' area matches TickForm's own window
// spec.
void measureTicks(const std::filesystem::path& folder, int seconds, bool drawing) {
  platform::sdl::WavePlayer sound(folder);
  platform::sdl::TtfText text;
  platform::sdl::RealClock clock;
  TickForm form(clock, sound, folder, drawing);
  platform::sdl::GameWindow window(form.window(), {});
  platform::sdl::ErrorBoxWindows boxes(text, {221, 183, 639, 475});
  scene::GameSession session(form, boxes, text,
                             scene::FramePacer::refreshOf(window.refreshRateHz()), "roofjump");
  platform::sdl::RealTimeLoop desktop(session, clock, window, boxes);
  const Time start = clock.now();
  desktop.run([&] { return clock.now() - start >= std::chrono::seconds(seconds); });
  // printTicks divides this wall time by 5 to get the number of ticks that were due.
  const double wall = ms(clock.now() - start);
  bench::printTicks(form, seconds, wall,
                    drawing ? "a wall picture loaded on each" : "doing nothing",
                    session.framesShown());
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before anything else, so that start-up to the first frame includes argument handling and
  // the video session.
  const auto programStart = Clock::now();
  if (argc != 2) {
    std::fprintf(stderr, "usage: loop_bench ASSETS_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  try {
    // The video session is built before measureGame and lives through all three measurements; its
    // cost falls into the first mark.
    platform::sdl::VideoSession video;
    measureGame(folder, programStart);
    // Two ten-second tick runs follow, the first idle and the second loading a picture on every
    // tick. Usage errors return 2 and any std::exception returns 1.
    measureTicks(folder, 10, false);
    measureTicks(folder, 10, true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "loop_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
