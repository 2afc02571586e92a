// What the game does before its first frame, as the page's roofjump_start
// does it: the window laid out, start-up's sound and five pictures read from a
// folder of the game's files, and the first frame drawn; and its parts on
// their own (the file names found, a backdrop read, the wind's sound read).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string_view>

#include "bitmap/FileNames.h"
#include "bitmap/GameFiles.h"
#include "bitmap/WaveFile.h"
#include "game/Unit1.h"
#include "platform/null/Headless.h"

namespace {

using NullGame = platform::null::Headless<TForm1>;

const platform::null::HeadlessPacing kPage{platform::null::HeadlessPacing::By::AnimationFrames};

// The window laid out, before start-up reads anything.
void BM_LayOut(benchmark::State& state) {
  for (auto _ : state) {
    NullGame h(kPage, ROOFJUMP_ASSETS_DIR, "roofjump");
    benchmark::DoNotOptimize(&h.form);
  }
}
BENCHMARK(BM_LayOut)->Unit(benchmark::kMicrosecond);

// Laid out, started and run to its first frame, as on a page.
void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    NullGame h(kPage, ROOFJUMP_ASSETS_DIR, "roofjump");
    h.create();
    while (h.display.presented() == 0) {
      h.advance(1);
    }
    if (const char* error = h.firstError()) {
      state.SkipWithError(error);
      return;
    }
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond);

// Start-up's five picture names and the three sounds', found in the folder.
void BM_FindStartNames(benchmark::State& state) {
  constexpr std::string_view kNames[] = {"WIND.WAV", "LEG2.bmp",  "LEG1.bmp", "BORIM.bmp",
                                         "ROOF.bmp", "Space.bmp", "JUMP.WAV", "DEATH.WAV"};
  const std::filesystem::path folder = ROOFJUMP_ASSETS_DIR;
  for (auto _ : state) {
    for (std::string_view name : kNames) {
      benchmark::DoNotOptimize(scene::resolveFileName(folder, name));
    }
  }
}
BENCHMARK(BM_FindStartNames)->Unit(benchmark::kMicrosecond);

// The roof, read and decoded, as every load of a backdrop does.
void BM_LoadRoof(benchmark::State& state) {
  scene::PictureReader reader;
  scene::Picture picture;
  for (auto _ : state) {
    reader.load(ROOFJUMP_ASSETS_DIR, "ROOF.bmp", picture);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_LoadRoof)->Unit(benchmark::kMicrosecond);

// The wind, read and made playable, as start-up's first step does.
void BM_LoadWind(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene::loadPlayableWave(ROOFJUMP_ASSETS_DIR, "WIND.WAV"));
  }
}
BENCHMARK(BM_LoadWind)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
