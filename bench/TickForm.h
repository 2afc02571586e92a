// What the desktop loop benchmarks share: a window whose 5 ms timer does
// what a short fall tick does, and the figures' arithmetic.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "scene/Element.h"
#include "scene/Form.h"

namespace bench {

using scene::Time;

inline double ms(Time t) {
  return std::chrono::duration<double, std::milli>(t).count();
}

inline double percentile(std::vector<double> v, double p) {
  if (v.empty()) {
    return 0;
  }
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1));
  return v[i];
}

// A window with a 5 ms timer that does what a short fall tick does: loads the
// next wall picture into the backdrop, so a frame is due on every tick.
class TickForm final : public scene::Form {
 public:
  TickForm(const scene::Clock& clock, scene::SoundPlayer& sound, std::filesystem::path folder,
           bool drawing)
      : Form({clock, sound, std::move(folder)},
             {"tick bench", 221, 183, 639, 475, scene::rgb(240, 240, 240)}),
        clock_(clock),
        drawing_(drawing),
        backdrop_(add<scene::PictureElement>("Image4", scene::Rect{0, 0, 641, 481}, true)),
        timer_(addTimer(5, [this] { tick(); })) {}

  void keyPress(char) override {}
  void keyUp() override {}

  std::vector<double> latenessMs;
  std::vector<double> handlerMs;

 private:
  void tick() {
    // The timer is re-armed before its tick runs: this tick was due one
    // interval before the next (or a whole interval late, which shows).
    const Time due = timer_.due() - std::chrono::milliseconds(timer_.interval());
    const Time start = clock_.now();
    latenessMs.push_back(ms(start - due));
    if (drawing_) {
      backdrop_.loadPicture(latenessMs.size() % 2 == 0 ? "WALL1.bmp" : "WALL2.bmp");
    }
    handlerMs.push_back(ms(clock_.now() - start));
  }

  const scene::Clock& clock_;
  bool drawing_;
  scene::PictureElement& backdrop_;
  scene::Timer& timer_;
};

// What a run of `form`'s ticks came to: how many were handled of those due
// in `wallMs`, the frames shown, the lateness and the ticks' own work.
inline void printTicks(const TickForm& form, int seconds, double wallMs, const char* doing,
                       long frames) {
  std::printf("5 ms ticks over %d s, %s: %zu of %ld handled, %ld frames\n", seconds, doing,
              form.latenessMs.size(), static_cast<long>(wallMs / 5.0), frames);
  std::printf("  lateness: p50 %.3f ms, p90 %.3f ms, p99 %.3f ms, max %.3f ms\n",
              percentile(form.latenessMs, 50), percentile(form.latenessMs, 90),
              percentile(form.latenessMs, 99), percentile(form.latenessMs, 100));
  std::printf("  the tick's own work (a picture load): p50 %.3f ms, p99 %.3f ms\n",
              percentile(form.handlerMs, 50), percentile(form.handlerMs, 99));
}

}  // namespace bench
