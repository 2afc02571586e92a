// The desktop's clock on Windows: the performance counter, in microseconds
// since the clock was made. It never goes back and keeps counting while the
// machine is busy.
#pragma once

#include <windows.h>

#include "scene/Clock.h"

namespace platform::win32 {

class QpcClock final : public scene::Clock {
 public:
  QpcClock() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
  }
  scene::Time now() const override {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    const long long ticks = counter.QuadPart - start_.QuadPart;
    // Whole seconds and the rest apart, so that nothing overflows.
    const long long seconds = ticks / frequency_.QuadPart;
    const long long rest = ticks % frequency_.QuadPart;
    return scene::Time(seconds * 1'000'000 + rest * 1'000'000 / frequency_.QuadPart);
  }

 private:
  LARGE_INTEGER frequency_{};
  LARGE_INTEGER start_{};
};

}  // namespace platform::win32
