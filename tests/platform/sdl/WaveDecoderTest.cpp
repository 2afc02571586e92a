// Wave files into the device's samples, as the player makes them: the game's
// wave rules (tested in tests/bitmap) and then SDL. Files whose sizes don't
// fit what they hold, 64-bit floats, sounds that come to nothing at the
// device's rate. The device here has the file's own rate and channels where
// that lets the samples be compared one for one.
#include "platform/sdl/WaveDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "WaveBuilder.h"
#include "bitmap/WaveFile.h"

namespace {

// What the player queues for `file`: its sound in the device's format.
bool decodeWave(std::span<const std::uint8_t> file, const SDL_AudioSpec& device,
                std::vector<std::uint8_t>& samples) {
  const auto playable = scene::playableWave(file);
  return playable && platform::sdl::decodeWave(*playable, device, samples);
}

using wavetest::Bytes;
using wavetest::chunk;
using wavetest::doubles;
using wavetest::fmtChunk;
using wavetest::pcm16;
using wavetest::riff;

SDL_AudioSpec device(int rate, int channels) {
  SDL_AudioSpec spec{};
  spec.freq = rate;
  spec.format = AUDIO_S16SYS;
  spec.channels = static_cast<Uint8>(channels);
  return spec;
}

std::vector<std::int16_t> samplesOf(const Bytes& bytes) {
  std::vector<std::int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), out.size() * 2);
  return out;
}

// The largest single allocation SDL asks for while a test runs. The
// functions only pass every call on to the original ones, so memory taken
// before the switch is given back just the same.
class LargestAllocation {
 public:
  LargestAllocation() {
    SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
    largest_ = 0;
    original_ = {malloc_, calloc_, realloc_};
    SDL_SetMemoryFunctions([](std::size_t n) { return note(n), original_.malloc(n); },
                           [](std::size_t count, std::size_t n) {
                             return note(count * n), original_.calloc(count, n);
                           },
                           [](void* p, std::size_t n) { return note(n), original_.realloc(p, n); },
                           free_);
  }
  ~LargestAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
  LargestAllocation(const LargestAllocation&) = delete;
  LargestAllocation& operator=(const LargestAllocation&) = delete;

  static std::size_t largest() { return largest_; }

 private:
  struct Originals {
    SDL_malloc_func malloc;
    SDL_calloc_func calloc;
    SDL_realloc_func realloc;
  };
  static void note(std::size_t n) { largest_ = std::max(largest_, n); }

  static inline std::size_t largest_ = 0;
  static inline Originals original_{};
  SDL_malloc_func malloc_ = nullptr;
  SDL_calloc_func calloc_ = nullptr;
  SDL_realloc_func realloc_ = nullptr;
  SDL_free_func free_ = nullptr;
};

const std::vector<std::int16_t> kTune = {1000, -2000, 3000, -4000, 5000, -6000, 7000};

Bytes withoutLast(Bytes bytes, std::size_t count) {
  bytes.resize(bytes.size() - count);
  return bytes;
}

struct Sizes {
  const char* what;
  Bytes file;
  std::vector<std::int16_t> plays;  // nothing: the alert
};

// Sizes that run past the end of the file: SDL would make room for all of
// the size before reading, up to 4 GB. The part that is there plays, and
// nothing much bigger than the file is ever asked for.
TEST(WaveDecoder, ChunkSizesThatRunPastTheEnd) {
  const Bytes format = fmtChunk({});
  const std::vector<Sizes> cases = {
      {"a data chunk claiming 4 GB", riff({format, chunk("data", pcm16(kTune), 0xFFFFFFF0)}),
       kTune},
      {"cut off in a sample",
       withoutLast(riff({format, chunk("data", pcm16(kTune))}), 1),
       {kTune.begin(), kTune.end() - 1}},
      {"cut off at a whole sample",
       withoutLast(riff({format, chunk("data", pcm16(kTune))}), 4),
       {kTune.begin(), kTune.end() - 2}},
      {"a chunk after the data claiming 4 GB",
       riff({format, chunk("data", pcm16(kTune)), chunk("LIST", Bytes(6, 'x'), 0xFFFFFFF0)}),
       kTune},
      {"a last chunk of odd size without its pad byte",
       riff({format, chunk("data", pcm16(kTune)), chunk("junk", Bytes(3, 'x'), -1, false)}), kTune},
      {"a format chunk claiming 4 GB", riff({chunk("fmt ", Bytes(16, 1), 0xFFFFFFF0)}), {}},
  };
  for (const Sizes& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes samples;
    bool played = false;
    {
      LargestAllocation watch;
      played = decodeWave(c.file, device(22050, 1), samples);
      EXPECT_LT(LargestAllocation::largest(), 64 * 1024u);
    }
    EXPECT_EQ(played, !c.plays.empty());
    if (played) {
      EXPECT_EQ(samplesOf(samples), c.plays);
    }
  }
}

// Sound editors write 64-bit floats, which SDL does not read: they play as
// any other sound, clipped at full scale, with a sample that is no number as
// silence.
TEST(WaveDecoder, PlaysSixtyFourBitFloats) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> values = {0.5, -0.5, 2.0, -3.0, nan, inf, -inf, 0.25};
  const std::vector<std::int16_t> heard = {16383, -16383, 32767, -32768, 0, 32767, -32768, 8191};
  const Bytes data = doubles(values);
  struct Case {
    const char* what;
    Bytes file;
    std::size_t samples;
  };
  const std::vector<Case> cases = {
      {"plain header", riff({fmtChunk({.tag = 3, .bits = 64}), chunk("data", data)}), 8},
      {"extensible header",
       riff({fmtChunk({.tag = 0xFFFE, .bits = 64, .subFormat = 3}),
             chunk("fact", Bytes{8, 0, 0, 0}), chunk("data", data)}),
       8},
      {"cut off in a sample",
       withoutLast(riff({fmtChunk({.tag = 3, .bits = 64}), chunk("data", data)}), 3), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes samples;
    ASSERT_TRUE(decodeWave(c.file, device(22050, 1), samples));
    const auto got = samplesOf(samples);
    ASSERT_EQ(got.size(), c.samples);
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i], heard[i], 1) << "sample " << i;
    }
  }
  // Converted on to the device like any other: stereo at twice the rate.
  Bytes samples;
  ASSERT_TRUE(decodeWave(riff({fmtChunk({.tag = 3, .bits = 64}),
                               chunk("data", doubles(std::vector<double>(2205, 0.25)))}),
                         device(44100, 2), samples));
  const auto got = samplesOf(samples);
  EXPECT_NEAR(static_cast<double>(got.size()), 4410 * 2, 64);
  EXPECT_NEAR(got[got.size() / 2], 8191, 64);
}

// Found by fuzzing: nine frames at 4 MHz come to no frame at all at the
// device's 44.1 kHz, once took for a sound with nothing in it.
TEST(WaveDecoder, ASoundThatComesToNothingPlaysTheAlert) {
  const Bytes found = {0x52, 0x49, 0x46, 0x46, 0x98, 0x22, 0x00, 0x00, 0x57, 0x41, 0x56, 0x45,
                       0x66, 0x6d, 0x74, 0x20, 0x10, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00,
                       0x44, 0xac, 0x3f, 0x00, 0x10, 0xb1, 0x02, 0x00, 0x04, 0x00, 0x10, 0x00,
                       0x64, 0x61, 0x74, 0x61, 0x74, 0x22, 0xe9, 0x25, 0xe9, 0x5d, 0x27, 0x20,
                       0xe2, 0x24, 0x20, 0x24, 0xbf, 0x20, 0xbf, 0x20, 0x3d, 0x1d, 0x3d, 0x1d,
                       0x9d, 0x19, 0x9c, 0xe3, 0x15, 0x60, 0xe3, 0x15, 0x14, 0x12, 0x14, 0x12,
                       0x33, 0x00, 0x00, 0x00, 0xaa, 0x4b, 0x48, 0x06};
  Bytes samples;
  EXPECT_FALSE(decodeWave(found, device(44100, 2), samples));
  // The same few frames at the file's own rate do play.
  const Bytes nine = pcm16(std::vector<std::int16_t>(18, 1000));
  EXPECT_FALSE(decodeWave(riff({fmtChunk({.channels = 2, .rate = 4'000'000}), chunk("data", nine)}),
                          device(44100, 2), samples));
  EXPECT_TRUE(decodeWave(riff({fmtChunk({.channels = 2, .rate = 44100}), chunk("data", nine)}),
                         device(44100, 2), samples));
  EXPECT_EQ(samples.size(), nine.size());
}

}  // namespace
