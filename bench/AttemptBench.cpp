// One whole attempt of the real game on the virtual clock, with the game's own
// pictures: start-up, the walk, charging, the jump, the fall, the landing and
// the restart, drawing a frame after every event that changed something, as
// the desktop does. Reports the CPU time of an attempt and the process's peak
// memory (the target is under 40 MB).
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "game/Unit1.h"
#include "platform/null/Headless.h"
#include "scene/Compositor.h"

namespace {

// The real game on the null platform, in the folder of its own pictures.
using NullGame = platform::null::Headless<TForm1>;

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// Runs the game to `ms`, one tick instant at a time, drawing whenever
// something changed.
void playTo(NullGame& h, scene::Framebuffer& frame, std::int64_t ms, int& frames) {
  const scene::Time target{std::chrono::milliseconds(ms)};
  while (auto due = h.loop.nextTick()) {
    if (*due > target) {
      break;
    }
    h.clock.set(std::max(*due, h.clock.now()));
    h.loop.runDueTicks(h.clock.now());
    if (h.form.takeChanged()) {
      scene::compose(h.form, h.text, frame);
      ++frames;
    }
  }
  h.clock.set(std::max(target, h.clock.now()));
}

void BM_WholeAttempt(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    NullGame h(ROOFJUMP_ASSETS_DIR, "roofjump");
    scene::Framebuffer frame = scene::makeFramebuffer(h.form);
    h.create();
    playTo(h, frame, 4000, frames);  // the walk
    for (int k = 0; k < 60; ++k) {   // charging, fast enough to beat the drain
      h.tap(' ');
      playTo(h, frame, 4000 + 100 * (k + 1), frames);
    }
    h.tap('j');
    playTo(h, frame, 10'000 + 2000 + 6800 + 3000 + 500, frames);  // jump, fall, pause, restart
    if (const char* error = h.firstError()) {
      state.SkipWithError(error);
      return;
    }
    if (h.form.Image3.left() != -65 || h.form.Label4.visible()) {
      state.SkipWithError("the attempt did not end in a restart");
      return;
    }
  }
  state.counters["frames_per_attempt"] =
      static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_WholeAttempt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
