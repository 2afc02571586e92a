// Reading a wave file's chunks, as far as playing it needs.
#include "platform/win32/WaveFile.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform::win32 {

namespace {

std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool tagAt(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
  return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag.data(), 4) == 0;
}

void put32(std::vector<std::uint8_t>& out, std::size_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
  }
}

void putChunk(std::vector<std::uint8_t>& out, std::string_view tag,
              std::span<const std::uint8_t> body) {
  out.insert(out.end(), tag.begin(), tag.end());
  put32(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) {
    out.push_back(0);  // chunks start on even bytes
  }
}

// The format chunk's fields that say how long the sound lasts.
constexpr std::size_t kFormatBytes = 16;  // PCMWAVEFORMAT, which every format begins with

}  // namespace

std::optional<std::vector<std::uint8_t>> playableWave(std::span<const std::uint8_t> file) {
  if (file.size() < 12 || !tagAt(file, 0, "RIFF") || !tagAt(file, 8, "WAVE")) {
    return std::nullopt;
  }
  std::span<const std::uint8_t> format;
  std::span<const std::uint8_t> sound;
  bool haveSound = false;
  // Chunks follow one another to the end of the file, whatever the RIFF
  // header says; the last may be cut short.
  std::size_t at = 12;
  while (at + 8 <= file.size() && !haveSound) {
    const std::uint32_t size = read32(file, at + 4);
    const std::size_t body = at + 8;
    const std::size_t there = std::min<std::size_t>(size, file.size() - body);
    if (tagAt(file, at, "fmt ")) {
      if (there < size) {
        return std::nullopt;  // a cut-off format says nothing sure
      }
      format = file.subspan(body, there);
    } else if (tagAt(file, at, "data")) {
      sound = file.subspan(body, there);
      haveSound = true;
    }
    at = body + size + (size % 2);
    if (at < body) {
      break;  // a size past any file
    }
  }
  if (format.size() < kFormatBytes || !haveSound) {
    return std::nullopt;
  }
  const std::uint16_t channels = read16(format, 2);
  const std::uint32_t rate = read32(format, 4);
  const std::uint32_t bytesPerSecond = read32(format, 8);
  const std::uint16_t blockAlign = read16(format, 12);
  if (channels == 0 || rate == 0 || bytesPerSecond == 0 || blockAlign == 0) {
    return std::nullopt;
  }
  // Whole blocks only: a block cut in the middle is not played.
  sound = sound.first(sound.size() - sound.size() % blockAlign);
  if (sound.empty() ||
      sound.size() > static_cast<std::uint64_t>(bytesPerSecond) * kMaxSoundSeconds) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  out.reserve(20 + format.size() + sound.size() + 10);
  out.insert(out.end(), {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
  putChunk(out, "fmt ", format);
  putChunk(out, "data", sound);
  const std::size_t riffSize = out.size() - 8;
  for (int i = 0; i < 4; ++i) {
    out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((riffSize >> (8 * i)) & 0xFF);
  }
  return out;
}

}  // namespace platform::win32
