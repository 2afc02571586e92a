// libFuzzer target for the game's wave rules: a wave file read from memory,
// as every platform's sound player does on every play, with no sound library
// behind it. Every input must end in a refusal (the alert) or in a tidy wave
// file that the rules read again to itself: a format, whole blocks of sound
// (at most a block of the input's), sizes that match; anything else (a
// sanitizer report, a hang, runaway memory) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "bitmap/WaveFile.h"

namespace {

void check(bool ok) {
  if (!ok) {
    std::abort();
  }
}

std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto playable = scene::playableWave(std::span(data, size));
  if (!playable) {
    return 0;
  }
  const std::vector<std::uint8_t>& tidy = *playable;
  check(tidy.size() >= 12 + 8 + 16 + 8 + 1);
  check(std::memcmp(tidy.data(), "RIFF", 4) == 0 && std::memcmp(tidy.data() + 8, "WAVE", 4) == 0);
  check(le32(tidy, 4) == tidy.size() - 8);
  // Never more sound than the input held: 64-bit floats become half as much.
  check(tidy.size() <= size + 64);
  // The rules take their own output as it stands.
  const auto again = scene::playableWave(tidy);
  check(again.has_value() && *again == tidy);
  return 0;
}
