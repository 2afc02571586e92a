// How long drawing a whole game frame takes, next to the least any frame can
// cost: copying the 639 x 475 framebuffer once. The game is the real TForm1
// with the game's own pictures, on the virtual clock, at two moments: standing
// at the roof's edge with the prompt and the meter, and falling past the wall.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "game/Unit1.h"
#include "platform/null/Headless.h"
#include "scene/Compositor.h"

namespace {

// The real game on the null platform, in the folder of its own pictures.
using NullGame = platform::null::Headless<TForm1>;

std::unique_ptr<NullGame> gameAt(std::int64_t ms, bool jump) {
  auto h = std::make_unique<NullGame>(ROOFJUMP_ASSETS_DIR, "roofjump");
  h->create();
  for (int k = 0; k < 20; ++k) {
    h->tap(' ');  // some power on the meter
  }
  h->advanceTo(4000);  // at the edge, the prompt up
  if (jump) {
    h->tap('j');
  }
  h->advanceTo(ms);
  return h;
}

void composeLoop(benchmark::State& state, const NullGame& h) {
  scene::Framebuffer frame = scene::makeFramebuffer(h.form);
  for (auto _ : state) {
    scene::compose(h.form, h.text, frame);
    benchmark::DoNotOptimize(frame.pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.pixels().size()) *
                          4);
}

void BM_ComposeAtTheEdge(benchmark::State& state) {
  const auto h = gameAt(4500, false);
  if (const char* error = h->firstError()) {
    state.SkipWithError(error);
    return;
  }
  if (!h->form.Image5.visible() || h->form.Image3.left() != 180) {
    state.SkipWithError("not at the edge with the prompt");
    return;
  }
  composeLoop(state, *h);
}
BENCHMARK(BM_ComposeAtTheEdge);

void BM_ComposeFalling(benchmark::State& state) {
  const auto h = gameAt(4000 + 2000 + 3000, true);
  if (const char* error = h->firstError()) {
    state.SkipWithError(error);
    return;
  }
  if (h->form.ProgressBar1.position() <= 0 || h->form.Image3.visible()) {
    state.SkipWithError("not falling");
    return;
  }
  composeLoop(state, *h);
}
BENCHMARK(BM_ComposeFalling);

// The anchor: one plain copy of a whole frame.
void BM_CopyFramebuffer(benchmark::State& state) {
  const scene::Framebuffer from(639, 475, scene::rgb(1, 2, 3));
  scene::Framebuffer to(639, 475);
  for (auto _ : state) {
    std::copy(from.pixels().begin(), from.pixels().end(),
              const_cast<scene::Colour*>(to.pixels().data()));
    benchmark::DoNotOptimize(to.pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(from.pixels().size()) * 4);
}
BENCHMARK(BM_CopyFramebuffer);

}  // namespace

BENCHMARK_MAIN();
