// The Windows loop, measured for real (under Wine here: Wine's figures on
// Linux, not Windows' own): start-up to the first frame, the fall's real
// length against its nominal 6.8 s, and the lateness of 5 ms ticks with a
// picture load and a frame on each. Needs a display (bench/wine_bench.sh).
//   win_loop_bench ASSETS_FOLDER
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "Fall.h"
#include "TickForm.h"
#include "game/Unit1.h"
#include "platform/win32/ErrorBoxWindows.h"
#include "platform/win32/GameWindow.h"
#include "platform/win32/GdiText.h"
#include "platform/win32/MessageLoop.h"
#include "platform/win32/QpcClock.h"
#include "platform/win32/WavePlayer.h"
#include "scene/GameSession.h"

namespace {

using bench::ms;
using scene::Time;

// The loop with its window and boxes, as roofjump.exe builds them.
struct Desktop {
  Desktop(scene::Form& form, const platform::win32::GdiText& text,
          const platform::win32::QpcClock& clock)
      : window(form.window(), "roofjump", platform::win32::MessageLoop::windowProcedure),
        boxes(text, window.screenArea(), window.program()),
        session(form, boxes, text, scene::FramePacer::refreshOf(window.refreshRateHz()),
                "roofjump"),
        loop(session, clock, window, boxes) {}

  platform::win32::GameWindow window;
  platform::win32::ErrorBoxWindows boxes;
  scene::GameSession session;
  platform::win32::MessageLoop loop;
};

void measureGame(const std::filesystem::path& folder, const platform::win32::QpcClock& clock) {
  platform::win32::WavePlayer sound(folder);
  platform::win32::GdiText text;
  TForm1 form({clock, sound, folder});
  Desktop desktop(form, text, clock);
  desktop.session.start([&form] { form.FormCreate(); });
  desktop.loop.run([&] { return desktop.session.firstFrameAt().has_value(); });
  std::printf("start-up to the first frame shown: %.1f ms (sound: %s)\n",
              ms(*desktop.session.firstFrameAt()), sound.driver().c_str());

  desktop.loop.run([&] { return form.Image3.left() == 180; });
  bench::timeTheFall(desktop.session, form, clock, [&](auto done) { desktop.loop.run(done); });
}

void measureTicks(const std::filesystem::path& folder, const platform::win32::QpcClock& clock,
                  int seconds) {
  platform::win32::WavePlayer sound(folder);
  platform::win32::GdiText text;
  bench::TickForm form(clock, sound, folder, true);
  Desktop desktop(form, text, clock);
  const Time start = clock.now();
  desktop.loop.run([&] { return clock.now() - start >= std::chrono::seconds(seconds); });
  const double wall = ms(clock.now() - start);
  bench::printTicks(form, seconds, wall, "a wall picture loaded on each",
                    desktop.session.framesShown());
}

}  // namespace

int main(int argc, char** argv) {
  // The clock starts with the program: the first frame is timed from here.
  const platform::win32::QpcClock clock;
  if (argc != 2) {
    std::fprintf(stderr, "usage: win_loop_bench ASSETS_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  try {
    measureGame(folder, clock);
    measureTicks(folder, clock, 10);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "win_loop_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
