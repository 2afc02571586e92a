// Wave files into the device's samples.
#include "platform/sdl/WaveDecoder.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace platform::sdl {

namespace {

struct WavFree {
  void operator()(Uint8* p) const { SDL_FreeWAV(p); }
};

std::uint32_t le(std::span<const std::uint8_t> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  }
  return value;
}

void putLe(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

bool isTag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// The tail every standard sub-format of an extensible header shares.
constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::uint32_t kFloatTag = 3;
constexpr std::uint32_t kExtensibleTag = 0xFFFE;

// SDL makes room for the whole size a chunk declares before reading it, so a
// file cut off, or one that lies, would have it ask for up to 4 GB; and it
// fails on a last chunk of odd size whose pad byte is missing. The chunk
// that runs to the end is made to declare what the file holds (the part that
// is there, of a cut-off sound), with its pad byte. Nothing when the file
// needs neither.
std::optional<std::vector<std::uint8_t>> withSizesThatFit(std::span<const std::uint8_t> file) {
  if (file.size() < 12 || !isTag(file, 0, "RIFF") || !isTag(file, 8, "WAVE")) {
    return std::nullopt;
  }
  for (std::uint64_t at = 12; at + 8 <= file.size();) {
    const std::size_t body = static_cast<std::size_t>(at) + 8;
    const std::uint32_t size = le(file, body - 4, 4);
    const std::size_t present = std::min<std::size_t>(size, file.size() - body);
    if (present < size || (present % 2 == 1 && body + present == file.size())) {
      std::vector<std::uint8_t> fitted(file.begin(),
                                       file.begin() + static_cast<std::ptrdiff_t>(body) - 4);
      putLe(fitted, static_cast<std::uint32_t>(present), 4);
      fitted.insert(fitted.end(), file.begin() + static_cast<std::ptrdiff_t>(body), file.end());
      fitted.resize(body + present + present % 2, 0);
      return fitted;
    }
    at = body + static_cast<std::uint64_t>(size) + (size & 1u);
  }
  return std::nullopt;
}

// SDL reads floats of 32 bits only; sound editors also write 64. Such a file
// becomes the same sound in 32-bit floats (the part that is there, when the
// data is cut off), which SDL then reads and converts as any other. Nothing
// when the file is not one of those.
std::optional<std::vector<std::uint8_t>> doublesAsFloats(std::span<const std::uint8_t> file) {
  if (file.size() < 12 || !isTag(file, 0, "RIFF") || !isTag(file, 8, "WAVE")) {
    return std::nullopt;
  }
  std::uint32_t channels = 0;
  std::uint32_t rate = 0;
  bool doubles = false;
  bool haveFormat = false;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  for (std::uint64_t at = 12; at + 8 <= file.size() && !haveData;) {
    const std::size_t body = static_cast<std::size_t>(at) + 8;
    const std::uint32_t size = le(file, static_cast<std::size_t>(at) + 4, 4);
    const std::size_t present = std::min<std::size_t>(size, file.size() - body);
    if (!haveFormat && isTag(file, static_cast<std::size_t>(at), "fmt ") && present >= 16) {
      haveFormat = true;
      std::uint32_t tag = le(file, body, 2);
      if (tag == kExtensibleTag && present >= 40 &&
          std::memcmp(file.data() + body + 26, kGuidTail, sizeof kGuidTail) == 0) {
        tag = le(file, body + 24, 2);
      }
      channels = le(file, body + 2, 2);
      rate = le(file, body + 4, 4);
      doubles = tag == kFloatTag && le(file, body + 14, 2) == 64;
    } else if (haveFormat && isTag(file, static_cast<std::size_t>(at), "data")) {
      data = file.subspan(body, present);
      haveData = true;
    }
    at = body + static_cast<std::uint64_t>(size) + (size & 1u);
  }
  if (!doubles || !haveData || channels == 0 || rate == 0) {
    return std::nullopt;
  }
  const std::size_t samples = data.size() / 8 / channels * channels;
  const auto dataBytes = static_cast<std::uint32_t>(samples * 4);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  putLe(out, 36 + dataBytes, 4);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putLe(out, 16, 4);
  putLe(out, kFloatTag, 2);
  putLe(out, channels, 2);
  putLe(out, rate, 4);
  putLe(out, rate * channels * 4, 4);
  putLe(out, channels * 4, 2);
  putLe(out, 32, 2);
  putTag(out, "data");
  putLe(out, dataBytes, 4);
  for (std::size_t i = 0; i < samples; ++i) {
    std::uint64_t bits = 0;
    for (int b = 7; b >= 0; --b) {
      bits = bits << 8 | data[i * 8 + static_cast<std::size_t>(b)];
    }
    double value = std::bit_cast<double>(bits);
    // Past full scale clips anyway; a value that is no number is silence.
    value = std::isnan(value) ? 0.0 : std::clamp(value, -1.0, 1.0);
    putLe(out, std::bit_cast<std::uint32_t>(static_cast<float>(value)), 4);
  }
  return out;
}

std::uint64_t frameBytes(const SDL_AudioSpec& spec) {
  return static_cast<std::uint64_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
}

}  // namespace

bool decodeWave(std::span<const std::uint8_t> file, const SDL_AudioSpec& device,
                std::vector<std::uint8_t>& samples) {
  if (file.empty() || file.size() > static_cast<std::size_t>(INT_MAX) || device.freq <= 0 ||
      frameBytes(device) == 0) {
    return false;
  }
  if (auto fitted = withSizesThatFit(file)) {
    return decodeWave(*fitted, device, samples);
  }
  if (auto floats = doublesAsFloats(file)) {
    return decodeWave(*floats, device, samples);
  }
  // Compressed sounds end in a whole block; where the file says how many
  // samples it holds (its fact chunk), the rest of the last block is not
  // played. SDL ignores that count unless told (SDL_WAVE_FACT_CHUNK in the
  // environment still has the last word). Told every time: SDL_Quit forgets.
  SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (stream == nullptr) {
    return false;
  }
  SDL_AudioSpec source{};
  Uint8* raw = nullptr;
  Uint32 length = 0;
  // SDL closes the stream, whatever happens.
  if (SDL_LoadWAV_RW(stream, 1, &source, &raw, &length) == nullptr) {
    return false;
  }
  std::unique_ptr<Uint8, WavFree> wave(raw);
  if (source.freq <= 0 || frameBytes(source) == 0) {
    return false;
  }

  // Its length once converted, checked before anything that big is made.
  const std::uint64_t frames = length / frameBytes(source);
  if (frames == 0) {
    return false;
  }
  const std::uint64_t seconds = frames / static_cast<std::uint64_t>(source.freq);
  if (seconds >= static_cast<std::uint64_t>(kMaxSoundSeconds)) {
    return false;
  }

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, device.format,
                        device.channels, device.freq) < 0 ||
      cvt.len_mult <= 0) {
    return false;
  }
  // The conversion works in place, in a buffer big enough for every step;
  // SDL counts its bytes in an int.
  const std::uint64_t work =
      static_cast<std::uint64_t>(length) * static_cast<std::uint64_t>(cvt.len_mult);
  if (work > static_cast<std::uint64_t>(INT_MAX)) {
    return false;
  }
  samples.assign(static_cast<std::size_t>(work), 0);
  std::copy_n(wave.get(), length, samples.begin());
  wave.reset();
  cvt.buf = samples.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt < 0) {
    samples.clear();
    return false;
  }
  // Whole frames only; a sound of a few frames at a rate far above the
  // device's can come to none, and nothing to hear plays the alert.
  const std::size_t whole =
      static_cast<std::size_t>(cvt.len_cvt) / frameBytes(device) * frameBytes(device);
  samples.resize(whole);
  return !samples.empty();
}

}  // namespace platform::sdl
