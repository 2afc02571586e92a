// Builds wave file bytes chunk by chunk, so that a test can make exactly the
// file it needs: good ones, cut-off ones and ones whose sizes lie.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace wavetest {

using Bytes = std::vector<std::uint8_t>;

inline void putLe(Bytes& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

inline void putTag(Bytes& out, std::string_view tag) {
  out.insert(out.end(), tag.begin(), tag.end());
}

// A chunk: its tag, its size (the body's, unless told otherwise), its body
// and the pad byte after a body of odd size (unless told not to).
inline Bytes chunk(std::string_view tag, const Bytes& body, std::int64_t size = -1,
                   bool pad = true) {
  Bytes out;
  putTag(out, tag);
  putLe(out, size < 0 ? body.size() : static_cast<std::uint64_t>(size), 4);
  out.insert(out.end(), body.begin(), body.end());
  if (pad && body.size() % 2 == 1) {
    out.push_back(0);
  }
  return out;
}

struct Format {
  std::uint16_t tag = 1;  // 1 PCM, 3 float, 0xFFFE extensible
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  std::uint16_t subFormat = 0;  // an extensible header's: 1 PCM, 3 float
  // The channels the header says, where it lies: its byte rate and block
  // align still count `channels`.
  std::optional<std::uint16_t> channelsSaid = std::nullopt;
};

inline Bytes fmtChunk(const Format& f) {
  Bytes body;
  const std::uint32_t block = f.channels * f.bits / 8u;
  putLe(body, f.tag, 2);
  putLe(body, f.channelsSaid.value_or(f.channels), 2);
  putLe(body, f.rate, 4);
  putLe(body, f.rate * block, 4);
  putLe(body, block, 2);
  putLe(body, f.bits, 2);
  if (f.tag == 0xFFFE) {
    putLe(body, 22, 2);
    putLe(body, f.bits, 2);
    putLe(body, 0, 4);  // no channel mask
    putLe(body, f.subFormat, 2);
    static constexpr std::uint8_t kGuidTail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    body.insert(body.end(), std::begin(kGuidTail), std::end(kGuidTail));
  }
  return chunk("fmt ", body);
}

inline Bytes riff(std::initializer_list<Bytes> chunks) {
  Bytes body;
  putTag(body, "WAVE");
  for (const Bytes& c : chunks) {
    body.insert(body.end(), c.begin(), c.end());
  }
  Bytes out;
  putTag(out, "RIFF");
  putLe(out, body.size(), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Floating-point samples as a file holds them: 64-bit from doubles, 32-bit
// from floats.
template <typename Sample>
Bytes floatSamples(const std::vector<Sample>& samples) {
  static_assert(sizeof(Sample) == 4 || sizeof(Sample) == 8);
  Bytes out;
  for (Sample s : samples) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &s, sizeof s);
    putLe(out, bits, sizeof s);
  }
  return out;
}

inline Bytes doubles(const std::vector<double>& samples) {
  return floatSamples(samples);
}
inline Bytes floats(const std::vector<float>& samples) {
  return floatSamples(samples);
}

inline Bytes pcm16(const std::vector<std::int16_t>& samples) {
  Bytes out;
  for (std::int16_t s : samples) {
    putLe(out, static_cast<std::uint16_t>(s), 2);
  }
  return out;
}

}  // namespace wavetest
