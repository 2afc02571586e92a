// The game's three sounds, synthesised, and the wave files that hold them.
#pragma once

#include <vector>

#include "BmpFile.h"

namespace assetgen {

constexpr int kSampleRate = 22050;

// Samples in -1..1.
using Samples = std::vector<double>;

// 2 s of gusting wind that fades in and out, so cutting it off at its end and
// starting it again does not click.
Samples windSound();
// A short springy whoosh as he leaps.
Samples jumpSound();
// A soft heavy thud in the snow.
Samples deathSound();

// Scales to the given loudness (RMS) without letting the peak pass `maxPeak`.
Samples normalized(Samples s, double rms, double maxPeak);

// A PCM wave file, 16-bit mono at kSampleRate.
Bytes wav16(const Samples& s);

}  // namespace assetgen
