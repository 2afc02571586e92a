// One whole attempt of the real game on the virtual clock, with the game's own
// pictures: start-up, the walk, charging, the jump, the fall, the landing and
// the restart, on the null platform's turn: the ticks due and a frame at most
// once per 60 Hz refresh when something changed, as the desktop does. Reports the CPU time of an
// attempt and the process's peak memory (the target is under 40 MB).
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "game/Unit1.h"
#include "platform/null/Headless.h"

namespace {

// The real game on the null platform, in the folder of its own pictures.
using NullGame = platform::null::Headless<TForm1>;

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void BM_WholeAttempt(benchmark::State& state) {
  long frames = 0;
  for (auto _ : state) {
    NullGame h(ROOFJUMP_ASSETS_DIR, "roofjump");
    h.create();
    h.advanceTo(4000);              // the walk
    for (int k = 0; k < 60; ++k) {  // charging, fast enough to beat the drain
      h.tap(' ');
      h.advanceTo(4000 + 100 * (k + 1));
    }
    h.tap('j');
    h.advanceTo(10'000 + 2000 + 6800 + 3000 + 500);  // jump, fall, pause, restart
    frames += h.display.presented();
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
