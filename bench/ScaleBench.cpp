// What a frame costs on a large screen: the 639 x 475 framebuffer copied
// scaled (each pixel an N x N block) into a window surface of N times its
// size, next to the plain copy that scale 1 makes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "scene/Framebuffer.h"
#include "scene/PixelScale.h"

namespace {

constexpr int kWidth = 639;
constexpr int kHeight = 475;

scene::Framebuffer someFrame() {
  scene::Framebuffer frame(kWidth, kHeight);
  for (int y = 0; y < kHeight; y += 5) {
    frame.fillRect({0, y, kWidth, 3}, static_cast<scene::Colour>(0x102030 * (y % 7 + 1)));
  }
  return frame;
}

void BM_PlainCopy(benchmark::State& state) {
  const scene::Framebuffer frame = someFrame();
  std::vector<std::uint32_t> surface(frame.pixels().size());
  for (auto _ : state) {
    std::memcpy(surface.data(), frame.pixels().data(), surface.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(surface.size()) * 4);
}
BENCHMARK(BM_PlainCopy);

// A window of exactly N times the frame (--scale N).
void BM_ScaledCopy(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const scene::Framebuffer frame = someFrame();
  const int width = kWidth * scale;
  const int height = kHeight * scale;
  std::vector<std::uint32_t> surface(static_cast<std::size_t>(width) * height);
  for (auto _ : state) {
    scene::scaleFrame(frame, scale, surface.data(), width * 4, width, height, 0, 0);
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(surface.size()) * 4);
}
BENCHMARK(BM_ScaledCopy)->Arg(1)->Arg(2)->Arg(3)->Arg(4);

}  // namespace

BENCHMARK_MAIN();
