// Sound synthesis: filtered noise and swept tones, shaped by envelopes.
#include "Sounds.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::size_t samplesFor(double seconds) {
  return static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

// Raised-cosine ramp 0..1 over `len` samples.
double ramp(std::size_t i, std::size_t len) {
  if (i >= len) {
    return 1.0;
  }
  return 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(len));
}

// A two-pole resonant low-pass, cheap and stable for slowly moving cut-offs.
class Resonator {
 public:
  double step(double in, double cutoffHz, double q) {
    const double f = 2.0 * std::sin(kPi * std::min(cutoffHz, kSampleRate / 6.0) / kSampleRate);
    low_ += f * band_;
    const double high = in - low_ - band_ / q;
    band_ += f * high;
    return band_;
  }

 private:
  double low_ = 0;
  double band_ = 0;
};

}  // namespace

Samples windSound() {
  const std::size_t n = samplesFor(2.0);
  Samples s(n);
  Rng rng(2024);
  Resonator howl;
  Resonator hiss;
  double brown = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double white = rng.uniform(-1, 1);
    brown = 0.985 * brown + 0.15 * white;
    // The gust rises and falls once in the 2 s, with a flutter on top.
    const double gust = 0.55 + 0.45 * std::sin(kPi * t / 2.0) + 0.08 * std::sin(2 * kPi * 3.1 * t);
    const double pitch = 260 + 240 * gust + 40 * std::sin(2 * kPi * 0.7 * t);
    const double v = 0.9 * howl.step(white, pitch, 6.0) + 0.35 * hiss.step(brown, 1800, 0.7);
    s[i] = v * gust;
  }
  // The file is cut off every 2 s: start and end at silence.
  const std::size_t edge = samplesFor(0.25);
  for (std::size_t i = 0; i < n; ++i) {
    s[i] *= ramp(i, edge) * ramp(n - 1 - i, edge);
  }
  return s;
}

Samples jumpSound() {
  const std::size_t n = samplesFor(0.4);
  Samples s(n);
  Rng rng(7);
  Resonator swish;
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double u = t / 0.4;
    // A rising "boing": the pitch slides up an octave and a half, wobbling.
    const double hz = 180 * std::pow(2.0, 1.6 * u) * (1 + 0.06 * std::sin(2 * kPi * 18 * t));
    phase += 2 * kPi * hz / kSampleRate;
    const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
    const double air = swish.step(rng.uniform(-1, 1), 600 + 2400 * u, 2.0);
    const double env = ramp(i, samplesFor(0.015)) * std::pow(1 - u, 1.5);
    s[i] = env * (0.7 * tone + 0.5 * air);
  }
  return s;
}

Samples deathSound() {
  const std::size_t n = samplesFor(0.8);
  Samples s(n);
  Rng rng(13);
  Resonator crunch;
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // A body falling into snow: a low thump dropping in pitch...
    const double hz = 95 * std::exp(-t * 3.0) + 38;
    phase += 2 * kPi * hz / kSampleRate;
    const double thump = std::sin(phase) * std::exp(-t * 6.5);
    // ...and a crunch of packed snow that dies away quicker.
    const double snow =
        crunch.step(rng.uniform(-1, 1), 900 * std::exp(-t * 4) + 150, 1.2) * std::exp(-t * 9.0);
    const double env = ramp(i, samplesFor(0.004)) * ramp(n - 1 - i, samplesFor(0.05));
    s[i] = env * (thump + 0.8 * snow);
  }
  return s;
}

Samples normalized(Samples s, double rms, double maxPeak) {
  double sum = 0;
  double peak = 0;
  for (double v : s) {
    sum += v * v;
    peak = std::max(peak, std::abs(v));
  }
  if (s.empty() || peak == 0) {
    return s;
  }
  const double current = std::sqrt(sum / static_cast<double>(s.size()));
  const double gain = std::min(rms / current, maxPeak / peak);
  for (double& v : s) {
    v *= gain;
  }
  return s;
}

Bytes wav16(const Samples& s) {
  Bytes out;
  auto put16 = [&out](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  auto tag = [&out](const char* t) {
    for (int i = 0; i < 4; ++i) {
      out.push_back(static_cast<std::uint8_t>(t[i]));
    }
  };
  const auto dataBytes = static_cast<std::uint32_t>(s.size() * 2);
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kSampleRate);
  put32(kSampleRate * 2);  // bytes per second
  put16(2);                // block align
  put16(16);               // bits per sample
  tag("data");
  put32(dataBytes);
  for (double v : s) {
    const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    put16(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
  }
  return out;
}

}  // namespace assetgen
