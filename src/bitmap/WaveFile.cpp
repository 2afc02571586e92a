// Reading a wave file's chunks, as far as playing it needs.
#include "bitmap/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "bitmap/Error.h"
#include "bitmap/FileNames.h"
#include "bitmap/GameFiles.h"

namespace scene {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t le(Bytes bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  }
  return value;
}

bool isTag(Bytes bytes, std::size_t at, const char* tag) {
  return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

void putLe(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

void putChunk(std::vector<std::uint8_t>& out, const char* tag, Bytes body) {
  out.insert(out.end(), tag, tag + 4);
  putLe(out, body.size(), 4);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) {
    out.push_back(0);  // chunks start on even bytes
  }
}

// Format tags.
constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kMsAdpcm = 2;
constexpr std::uint32_t kFloat = 3;
constexpr std::uint32_t kALaw = 6;
constexpr std::uint32_t kMuLaw = 7;
constexpr std::uint32_t kImaAdpcm = 0x11;
constexpr std::uint32_t kExtensible = 0xFFFE;
// The tail every standard sub-format of an extensible header shares.
constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// Every format begins with these (PCMWAVEFORMAT).
constexpr std::size_t kFormatBytes = 16;

struct Chunks {
  Bytes format;
  Bytes fact;  // how many frames the sound holds, where the file says
  Bytes sound;
};

// The first format, the first sound after it, and the first fact chunk,
// before or after the sound; nothing when the file is not a wave file, its
// format is cut short or it has no sound after a format.
std::optional<Chunks> findChunks(Bytes file) {
  if (file.size() < 12 || !isTag(file, 0, "RIFF") || !isTag(file, 8, "WAVE")) {
    return std::nullopt;
  }
  const std::uint64_t riffSize = le(file, 4, 4);
  const std::uint64_t end =
      riffSize == 0 ? file.size() : std::min<std::uint64_t>(file.size(), 8 + riffSize);
  Chunks found;
  bool haveFormat = false;
  bool haveSound = false;
  for (std::uint64_t at = 12; at + 8 <= end && (!haveSound || found.fact.empty());) {
    const auto body = static_cast<std::size_t>(at) + 8;
    const std::uint32_t size = le(file, body - 4, 4);
    const auto present = static_cast<std::size_t>(std::min<std::uint64_t>(size, end - body));
    if (!haveSound && isTag(file, body - 8, "data")) {
      if (!haveFormat) {
        return std::nullopt;  // a sound with no format before it says nothing sure
      }
      // The sound runs on to the end of the file, whatever the RIFF size says.
      found.sound = file.subspan(body, std::min<std::size_t>(size, file.size() - body));
      haveSound = true;
    } else if (!haveFormat && isTag(file, body - 8, "fmt ")) {
      if (present < size || size < kFormatBytes) {
        return std::nullopt;  // a cut-off format says nothing sure
      }
      found.format = file.subspan(body, size);
      haveFormat = true;
    } else if (found.fact.empty() && isTag(file, body - 8, "fact") && present >= 4) {
      found.fact = file.subspan(body, 4);
    }
    at = body + static_cast<std::uint64_t>(size) + (size & 1u);
  }
  if (!haveSound) {
    return std::nullopt;
  }
  return found;
}

// `sound`'s 64-bit floats as 32-bit ones, which every sound output reads.
std::vector<std::uint8_t> asFloats(Bytes sound) {
  std::vector<std::uint8_t> out;
  out.reserve(sound.size() / 2);
  for (std::size_t i = 0; i + 8 <= sound.size(); i += 8) {
    std::uint64_t bits = 0;
    for (int b = 7; b >= 0; --b) {
      bits = bits << 8 | sound[i + static_cast<std::size_t>(b)];
    }
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // Past full scale clips anyway; a value that is no number is silence.
    value = std::isnan(value) ? 0.0 : std::clamp(value, -1.0, 1.0);
    const auto single = static_cast<float>(value);
    std::uint32_t singleBits = 0;
    std::memcpy(&singleBits, &single, sizeof singleBits);
    putLe(out, singleBits, 4);
  }
  return out;
}

// The RIFF header's size for a tidy file of `fileBytes` bytes.
void putRiffSize(std::vector<std::uint8_t>& out, std::uint64_t fileBytes) {
  const std::uint64_t riffSize = fileBytes - 8;
  for (std::size_t i = 0; i < 4; ++i) {
    out[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
  }
}

// playableWave; with `whole`, the vector that holds `file`, which is handed
// back as it stands when it is the tidy file already (a sound the game's own
// way, read once and copied never).
std::optional<std::vector<std::uint8_t>> tidyWave(Bytes file, std::vector<std::uint8_t>* whole) {
  const std::optional<Chunks> chunks = findChunks(file);
  if (!chunks) {
    return std::nullopt;
  }
  const Bytes format = chunks->format;
  std::uint32_t tag = le(format, 0, 2);
  if (tag == kExtensible && format.size() >= 40 &&
      std::memcmp(format.data() + 26, kGuidTail, sizeof kGuidTail) == 0) {
    tag = le(format, 24, 2);
  }
  const std::uint64_t channels = le(format, 2, 2);
  const std::uint64_t rate = le(format, 4, 4);
  const std::uint64_t bytesPerSecond = le(format, 8, 4);
  const std::uint64_t blockAlign = le(format, 12, 2);
  const std::uint64_t bits = le(format, 14, 2);
  if (channels == 0 || rate == 0 || blockAlign == 0) {
    return std::nullopt;
  }

  // A block: the bytes of one frame of samples, or of a compressed block;
  // and how many frames a block holds, where the format says (0: unknown).
  std::uint64_t block = blockAlign;
  std::uint64_t framesPerBlock = 0;
  const bool samples = tag == kPcm || tag == kFloat || tag == kALaw || tag == kMuLaw;
  if (samples) {
    if (bits == 0) {
      return std::nullopt;
    }
    block = channels * ((bits + 7) / 8);
    framesPerBlock = 1;
  } else if (tag == kImaAdpcm || tag == kMsAdpcm) {
    // Each channel's block opens with a header that holds its first
    // samples (one for IMA, two for Microsoft's), then four bits a sample.
    // The count the header may give is taken when it is larger, so the
    // length below is never short of what a decoder makes of the file.
    const std::uint64_t header = (tag == kImaAdpcm ? 4 : 7) * channels;
    if (blockAlign < header) {
      return std::nullopt;
    }
    framesPerBlock = (blockAlign - header) * 2 / channels + (tag == kImaAdpcm ? 1 : 2);
    if (format.size() >= 20) {
      framesPerBlock = std::max<std::uint64_t>(framesPerBlock, le(format, 18, 2));
    }
  }
  // Whole blocks only: a block cut in the middle is not played.
  Bytes sound = chunks->sound.first(chunks->sound.size() - chunks->sound.size() % block);
  // Where the file says how many frames it holds, no more of it plays; a
  // compressed sound's count goes on with it to its decoder, the others'
  // sound is cut to it here.
  const std::optional<std::uint64_t> factFrames =
      chunks->fact.empty() ? std::nullopt : std::optional<std::uint64_t>(le(chunks->fact, 0, 4));
  if (factFrames == 0) {
    return std::nullopt;
  }
  if (samples && factFrames) {
    sound = sound.first(
        static_cast<std::size_t>(std::min<std::uint64_t>(sound.size(), *factFrames * block)));
  }
  if (sound.empty()) {
    return std::nullopt;
  }
  const std::uint64_t blocks = sound.size() / block;
  const bool tooLong = framesPerBlock != 0 ? blocks * framesPerBlock >= rate * kMaxSoundSeconds
                                           : bytesPerSecond == 0 ||
                                                 sound.size() >= bytesPerSecond * kMaxSoundSeconds;
  if (tooLong) {
    return std::nullopt;
  }

  std::vector<std::uint8_t> out;
  // Room for the sound only where it surely goes in (a file that may be
  // handed back as it is needs only its opening made).
  out.reserve(12 + 8 + format.size() + 12 + 8 + (whole != nullptr ? 0 : sound.size() + 1));
  out.insert(out.end(), {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
  if (tag == kFloat && bits == 64) {
    std::vector<std::uint8_t> floats;
    putLe(floats, kFloat, 2);
    putLe(floats, channels, 2);
    putLe(floats, rate, 4);
    putLe(floats, rate * channels * 4, 4);
    putLe(floats, channels * 4, 2);
    putLe(floats, 32, 2);
    putChunk(out, "fmt ", floats);
    putChunk(out, "data", asFloats(sound));
  } else {
    putChunk(out, "fmt ", format);
    if (!samples && factFrames) {
      putChunk(out, "fact", chunks->fact);
    }
    // The sound's chunk as putChunk makes it, its header first: everything
    // before the sound is then known, to compare with the file.
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    putLe(out, sound.size(), 4);
    const std::size_t pad = sound.size() % 2;
    putRiffSize(out, out.size() + sound.size() + pad);
    if (whole != nullptr && file.size() == out.size() + sound.size() + pad &&
        sound.data() == file.data() + out.size() && (pad == 0 || file.back() == 0) &&
        std::equal(out.begin(), out.end(), file.begin())) {
      return std::move(*whole);
    }
    out.insert(out.end(), sound.begin(), sound.end());
    if (pad != 0) {
      out.push_back(0);
    }
    return out;
  }
  putRiffSize(out, out.size());
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> playableWave(std::span<const std::uint8_t> file) {
  return tidyWave(file, nullptr);
}

std::optional<std::vector<std::uint8_t>> loadPlayableWave(const std::filesystem::path& folder,
                                                          std::string_view fileName) {
  const std::filesystem::path path = resolveFileName(folder, fileName);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kMaxWaveFileBytes) {
    return std::nullopt;
  }
  try {
    std::vector<std::uint8_t> file = readWholeFile(path, path);
    return tidyWave(file, &file);
  } catch (const Error&) {
    return std::nullopt;  // missing or unreadable: the alert
  }
}

}  // namespace scene
