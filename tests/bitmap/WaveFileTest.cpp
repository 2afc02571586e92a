// Which wave files the game plays, on every platform, and the tidy file each
// platform's sound output is handed: the chunk walk, sizes that lie, whole
// blocks, the minute, 64-bit floats, and reading a sound from the folder.
#include "bitmap/WaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "WaveBuilder.h"

namespace {

using scene::loadPlayableWave;
using scene::playableWave;
using wavetest::Bytes;
using wavetest::chunk;
using wavetest::doubles;
using wavetest::floats;
using wavetest::fmtChunk;
using wavetest::pcm16;
using wavetest::riff;

const std::vector<std::int16_t> kTune = {1000, -2000, 3000, -4000, 5000, -6000, 7000};

Bytes withoutLast(Bytes bytes, std::size_t count) {
  bytes.resize(bytes.size() - count);
  return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) {
    out.insert(out.end(), p.begin(), p.end());
  }
  return out;
}

std::uint32_t le32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The chunks of a file the rules made, checking that its sizes are true:
// the RIFF size is the rest of the file and every chunk ends where the next
// begins (after its pad byte).
std::vector<std::pair<std::string, Bytes>> chunksOf(const Bytes& file) {
  EXPECT_GE(file.size(), 12u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "WAVE");
  EXPECT_EQ(le32(file, 4), file.size() - 8);
  std::vector<std::pair<std::string, Bytes>> chunks;
  std::size_t at = 12;
  while (at + 8 <= file.size()) {
    const std::uint32_t size = le32(file, at + 4);
    EXPECT_LE(at + 8 + size + size % 2, file.size());
    if (at + 8 + size > file.size()) {
      break;
    }
    chunks.emplace_back(std::string(file.begin() + static_cast<std::ptrdiff_t>(at),
                                    file.begin() + static_cast<std::ptrdiff_t>(at) + 4),
                        Bytes(file.begin() + static_cast<std::ptrdiff_t>(at) + 8,
                              file.begin() + static_cast<std::ptrdiff_t>(at + 8 + size)));
    at += 8 + size + size % 2;
  }
  EXPECT_EQ(at, file.size());
  return chunks;
}

// The body of a chunk as chunk() writes it.
Bytes bodyOf(const Bytes& written) {
  return Bytes(written.begin() + 8, written.begin() + 8 + le32(written, 4));
}

// A format chunk of any tag, every field given.
Bytes formatOf(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
               std::uint32_t bytesPerSecond, std::uint16_t blockAlign, std::uint16_t bits,
               std::optional<std::uint16_t> samplesPerBlock = std::nullopt) {
  Bytes body;
  wavetest::putLe(body, tag, 2);
  wavetest::putLe(body, channels, 2);
  wavetest::putLe(body, rate, 4);
  wavetest::putLe(body, bytesPerSecond, 4);
  wavetest::putLe(body, blockAlign, 2);
  wavetest::putLe(body, bits, 2);
  if (samplesPerBlock) {
    wavetest::putLe(body, 2, 2);
    wavetest::putLe(body, *samplesPerBlock, 2);
  }
  return chunk("fmt ", body);
}

// What a file plays as: nothing for the alert, else the tidy file's chunks.
struct Plays {
  const char* what;
  Bytes file;
  std::vector<std::pair<std::string, Bytes>> chunks;  // none: the alert
};

void expectPlays(const std::vector<Plays>& cases) {
  for (const Plays& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Bytes> played = playableWave(c.file);
    ASSERT_EQ(played.has_value(), !c.chunks.empty());
    if (played) {
      EXPECT_EQ(chunksOf(*played), c.chunks);
    }
  }
}

const Bytes kFormat = fmtChunk({});  // 16-bit mono at 22050 Hz

// A good file is handed on as it stands; anything else in it is left out.
TEST(WaveFile, AGoodFileKeepsItsFormatAndSoundAndNothingElse) {
  const Bytes sound = pcm16(kTune);
  const Bytes plain = riff({kFormat, chunk("data", sound)});
  ASSERT_TRUE(playableWave(plain));
  EXPECT_EQ(*playableWave(plain), plain);
  const auto tidy =
      std::vector<std::pair<std::string, Bytes>>{{"fmt ", bodyOf(kFormat)}, {"data", sound}};
  // clang-format off
  expectPlays({
      {"a list before the format, of odd size with its pad",
       riff({chunk("LIST", Bytes(3, 'a')), kFormat, chunk("data", sound)}), tidy},
      {"odd chunks between the format and the sound",
       riff({kFormat, chunk("junk", Bytes(3, 'x')), chunk("cue ", Bytes(4, 0)), chunk("data", sound)}),
       tidy},
      {"a list after the sound", riff({kFormat, chunk("data", sound), chunk("LIST", Bytes(6, 'x'))}),
       tidy},
      {"an odd-sized sound gets its pad byte",
       riff({fmtChunk({.bits = 8}), chunk("data", Bytes(5, 200), -1, false)}),
       {{"fmt ", bodyOf(fmtChunk({.bits = 8}))}, {"data", Bytes(5, 200)}}},
      {"the first format counts",
       riff({fmtChunk({.rate = 11025}), kFormat, chunk("data", sound)}),
       {{"fmt ", bodyOf(fmtChunk({.rate = 11025}))}, {"data", sound}}},
      {"the first sound counts",
       riff({kFormat, chunk("data", pcm16({1, 2})), chunk("data", sound)}),
       {{"fmt ", bodyOf(kFormat)}, {"data", pcm16({1, 2})}}},
      {"a format with more than its sixteen bytes keeps them",
       riff({chunk("fmt ", concat({bodyOf(kFormat), Bytes{0, 0}})), chunk("data", sound)}),
       {{"fmt ", concat({bodyOf(kFormat), Bytes{0, 0}})}, {"data", sound}}},
      {"no byte rate: the rate and sample size tell the length",
       riff({formatOf(1, 1, 22050, 0, 2, 16), chunk("data", sound)}),
       {{"fmt ", bodyOf(formatOf(1, 1, 22050, 0, 2, 16))}, {"data", sound}}},
      {"a block align short of a sample: frames of the samples' size",
       riff({formatOf(1, 1, 22050, 44100, 1, 16), chunk("data", concat({sound, Bytes{9}}))}),
       {{"fmt ", bodyOf(formatOf(1, 1, 22050, 44100, 1, 16))}, {"data", sound}}},
  });
  // clang-format on
}

// Sizes that run past the end of the file, and a RIFF size that lies: the
// sound that is there plays, in whole samples.
TEST(WaveFile, SizesThatLie) {
  const Bytes sound = pcm16(kTune);
  const Bytes good = riff({kFormat, chunk("data", sound)});
  const auto withRiffSize = [&](std::uint32_t size) {
    Bytes file = good;
    for (int i = 0; i < 4; ++i) {
      file[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    return file;
  };
  const auto plays = [&](const Bytes& s) {
    return std::vector<std::pair<std::string, Bytes>>{{"fmt ", bodyOf(kFormat)}, {"data", s}};
  };
  const Bytes lessOne = Bytes(sound.begin(), sound.end() - 2);
  // clang-format off
  expectPlays({
      {"a sound claiming 4 GB", riff({kFormat, chunk("data", sound, 0xFFFFFFF0)}), plays(sound)},
      {"a sound claiming every byte there is", riff({kFormat, chunk("data", sound, 0xFFFFFFFF)}),
       plays(sound)},
      {"cut off in a sample", withoutLast(good, 1), plays(lessOne)},
      {"cut off at a whole sample", withoutLast(good, 4),
       plays(Bytes(sound.begin(), sound.end() - 4))},
      {"a chunk after the sound claiming 4 GB",
       riff({kFormat, chunk("data", sound), chunk("LIST", Bytes(6, 'x'), 0xFFFFFFF0)}), plays(sound)},
      {"a last chunk of odd size without its pad byte",
       riff({kFormat, chunk("data", sound), chunk("junk", Bytes(3, 'x'), -1, false)}), plays(sound)},
      {"a RIFF size of zero", withRiffSize(0), plays(sound)},
      {"a RIFF size past the file", withRiffSize(0xFFFFFFFF), plays(sound)},
      {"a RIFF size that ends in the sound: it plays to the file's end", withRiffSize(36 + 2),
       plays(sound)},
      {"a RIFF size that ends at the sound's header", withRiffSize(36), plays(sound)},
      {"a RIFF size that ends before the sound's header", withRiffSize(28), {}},
      {"a RIFF size that ends in the format", withRiffSize(20), {}},
      {"a format claiming 4 GB", riff({chunk("fmt ", bodyOf(kFormat), 0xFFFFFFF0)}), {}},
      {"a chunk before the sound claiming more than the file",
       riff({kFormat, chunk("LIST", Bytes(4, 'x'), 100000), chunk("data", sound)}), {}},
  });
  // clang-format on
}

// Sound editors write 64-bit floats, which not every sound output reads:
// they become 32-bit floats, clipped at full scale, with a sample that is no
// number as silence.
TEST(WaveFile, SixtyFourBitFloatsBecomeThirtyTwoBitOnes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Bytes data = doubles({0.5, -0.5, 2.0, -3.0, nan, inf, -inf, 0.25});
  const Bytes heard = floats({0.5f, -0.5f, 1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.25f});
  const auto as32 = [](std::uint16_t channels, const Bytes& sound) {
    return std::vector<std::pair<std::string, Bytes>>{
        {"fmt ", bodyOf(fmtChunk({.tag = 3, .channels = channels, .bits = 32}))}, {"data", sound}};
  };
  // clang-format off
  expectPlays({
      {"plain header", riff({fmtChunk({.tag = 3, .bits = 64}), chunk("data", data)}), as32(1, heard)},
      {"extensible header, with a fact chunk",
       riff({fmtChunk({.tag = 0xFFFE, .bits = 64, .subFormat = 3}), chunk("fact", Bytes{8, 0, 0, 0}),
             chunk("data", data)}),
       as32(1, heard)},
      {"cut off in a sample",
       withoutLast(riff({fmtChunk({.tag = 3, .bits = 64}), chunk("data", data)}), 3),
       as32(1, Bytes(heard.begin(), heard.end() - 4))},
      {"stereo, cut off in a frame",
       withoutLast(riff({fmtChunk({.tag = 3, .channels = 2, .bits = 64}), chunk("data", data)}), 8),
       as32(2, Bytes(heard.begin(), heard.end() - 8))},
  });
  // clang-format on
  // 32-bit floats are handed on as they are.
  const Bytes f32 = riff({fmtChunk({.tag = 3, .bits = 32}), chunk("data", heard)});
  EXPECT_EQ(playableWave(f32), f32);
}

// A compressed sound keeps its fact chunk (how many samples it holds, short
// of its last block) and plays in whole blocks.
TEST(WaveFile, CompressedSoundsPlayInWholeBlocks) {
  // IMA ADPCM, mono: 256-byte blocks of 505 samples.
  const Bytes ima = formatOf(0x11, 1, 22050, 11155, 256, 4, 505);
  const Bytes fact = chunk("fact", Bytes{0xE8, 0x03, 0, 0});
  const Bytes blocks(3 * 256, 0x77);
  // clang-format off
  expectPlays({
      {"whole blocks, with the fact",
       riff({ima, fact, chunk("data", blocks)}),
       {{"fmt ", bodyOf(ima)}, {"fact", bodyOf(fact)}, {"data", blocks}}},
      {"a block cut off: the whole ones play",
       withoutLast(riff({ima, chunk("data", blocks)}), 100),
       {{"fmt ", bodyOf(ima)}, {"data", Bytes(2 * 256, 0x77)}}},
      {"a fact after the sound",
       riff({ima, chunk("data", blocks), fact}),
       {{"fmt ", bodyOf(ima)}, {"fact", bodyOf(fact)}, {"data", blocks}}},
      {"a fact of none", riff({ima, chunk("fact", Bytes(4, 0)), chunk("data", blocks)}), {}},
      {"less than one block", riff({ima, chunk("data", Bytes(255, 0x77))}), {}},
      {"a block too small for its channels' headers",
       riff({formatOf(0x11, 2, 22050, 11155, 6, 4, 505), chunk("data", blocks)}), {}},
      {"Microsoft's, a block too small for its channels' headers",
       riff({formatOf(2, 1, 22050, 11155, 6, 4, 2), chunk("data", blocks)}), {}},
  });
  // clang-format on
}

// A fact chunk says how many frames the sound holds: a sound of samples is
// cut to it, wherever it stands, and handed on without it.
TEST(WaveFile, AFactCutsASoundOfSamples) {
  const Bytes sound = pcm16(kTune);
  const auto fact = [](std::uint32_t frames) {
    Bytes body;
    wavetest::putLe(body, frames, 4);
    return chunk("fact", body);
  };
  const auto plays = [&](std::size_t frames) {
    return std::vector<std::pair<std::string, Bytes>>{
        {"fmt ", bodyOf(kFormat)}, {"data", Bytes(sound.begin(), sound.begin() + 2 * frames)}};
  };
  // clang-format off
  expectPlays({
      {"three frames", riff({kFormat, fact(3), chunk("data", sound)}), plays(3)},
      {"before the format", riff({fact(3), kFormat, chunk("data", sound)}), plays(3)},
      {"after the sound", riff({kFormat, chunk("data", sound), fact(3)}), plays(3)},
      {"the first of two", riff({kFormat, fact(3), fact(5), chunk("data", sound)}), plays(3)},
      {"more than there are", riff({kFormat, fact(1000), chunk("data", sound)}), plays(7)},
      {"too short to say", riff({kFormat, chunk("fact", Bytes{3, 0}), chunk("data", sound)}),
       plays(7)},
      {"none", riff({kFormat, fact(0), chunk("data", sound)}), {}},
      {"64-bit floats",
       riff({fmtChunk({.tag = 3, .bits = 64}), fact(2), chunk("data", doubles({0.5, 0.25, 1}))}),
       {{"fmt ", bodyOf(fmtChunk({.tag = 3, .bits = 32}))}, {"data", floats({0.5f, 0.25f})}}},
  });
  // clang-format on
}

// A format the rules do not know (MP3 in a wave file, say) is the sound
// output's to play or not; the rules cut it to whole blocks and keep it under
// a minute by its byte rate, which it must then give.
TEST(WaveFile, AFormatOfItsOwnIsTimedByItsByteRate) {
  const Bytes mp3 = formatOf(0x55, 1, 22050, 1000, 2, 0);
  const Bytes unknownGuid = [] {
    Bytes body = bodyOf(fmtChunk({.tag = 0xFFFE, .bits = 16, .subFormat = 1}));
    body[26] = 0x42;  // not the standard sub-formats' tail
    return chunk("fmt ", body);
  }();
  // clang-format off
  expectPlays({
      {"whole blocks", riff({mp3, chunk("data", Bytes(101, 1))}),
       {{"fmt ", bodyOf(mp3)}, {"data", Bytes(100, 1)}}},
      {"59.999 s", riff({mp3, chunk("data", Bytes(59998, 1))}),
       {{"fmt ", bodyOf(mp3)}, {"data", Bytes(59998, 1)}}},
      {"a minute", riff({mp3, chunk("data", Bytes(60000, 1))}), {}},
      {"no byte rate: no length to tell",
       riff({formatOf(0x55, 1, 22050, 0, 2, 0), chunk("data", Bytes(100, 1))}), {}},
      {"an extensible header of a sub-format not known",
       riff({unknownGuid, chunk("data", pcm16(kTune))}),
       {{"fmt ", bodyOf(unknownGuid)}, {"data", pcm16(kTune)}}},
  });
  // clang-format on
}

// Every play reads the whole sound first, in time that grows with its length
// whatever its rate, so the game keeps less than a minute: from a minute on,
// the alert. Found by fuzzing: a few hundred 64-bit samples at one a second,
// behind a data size claiming 4 GB, took seconds to convert.
TEST(WaveFile, AMinuteOrMoreGivesTheAlert) {
  const auto bytesAtOneHertz = [](std::size_t count) {
    return riff({fmtChunk({.rate = 1, .bits = 8}), chunk("data", Bytes(count, 200))});
  };
  // Four bytes a second: a limit that counted bytes would refuse 59 s.
  const auto stereo16AtOneHertz = [](std::size_t seconds) {
    return riff({fmtChunk({.channels = 2, .rate = 1, .bits = 16}),
                 chunk("data", pcm16(std::vector<std::int16_t>(2 * seconds, 1000)))});
  };
  // IMA ADPCM at 505 Hz: a 256-byte block is a second.
  const auto imaSeconds = [](std::size_t seconds) {
    return riff({formatOf(0x11, 1, 505, 256, 256, 4, 505), chunk("data", Bytes(256 * seconds, 7))});
  };
  const struct {
    const char* what;
    Bytes file;
    bool plays;
  } cases[] = {
      {"59 s", bytesAtOneHertz(59), true},
      {"a minute", bytesAtOneHertz(60), false},
      {"59 s of 16-bit stereo", stereo16AtOneHertz(59), true},
      {"a minute of 16-bit stereo", stereo16AtOneHertz(60), false},
      {"61 s of 16-bit stereo", stereo16AtOneHertz(61), false},
      {"59 s of IMA ADPCM", imaSeconds(59), true},
      {"a minute of IMA ADPCM", imaSeconds(60), false},
      {"513 doubles claiming 4 GB",
       riff({fmtChunk({.tag = 3, .rate = 1, .bits = 64}), chunk("fact", Bytes{1, 2, 0, 0}),
             chunk("data", doubles(std::vector<double>(513, 0.5)), 0xFFFF44E8)}),
       false},
      {"a minute at 8 kHz",
       riff({fmtChunk({.rate = 8000}), chunk("data", Bytes(8000 * 2 * 60, 1))}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(playableWave(c.file).has_value(), c.plays) << c.what;
  }
}

TEST(WaveFile, WhatGivesTheAlert) {
  const Bytes sound = pcm16(kTune);
  const Bytes good = riff({kFormat, chunk("data", sound)});
  Bytes notWave = good;
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  Bytes notRiff = good;
  std::memcpy(notRiff.data(), "RIFX", 4);
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"an empty file", {}},
      {"only RIFF", Bytes{'R', 'I', 'F', 'F'}},
      {"a bitmap", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"not RIFF", notRiff},
      {"RIFF but not a wave", notWave},
      {"no sound chunk", riff({kFormat, chunk("LIST", Bytes(4, 'x'))})},
      {"no format", riff({chunk("data", sound)})},
      {"the sound before the format", riff({chunk("data", sound), kFormat})},
      {"the format cut short", withoutLast(riff({kFormat}), 2)},
      {"a format under sixteen bytes",
       riff({chunk("fmt ", withoutLast(bodyOf(kFormat), 2)), chunk("data", sound)})},
      {"an empty sound", riff({kFormat, chunk("data", {})})},
      {"less than one sample", riff({kFormat, chunk("data", Bytes{1})})},
      {"less than one stereo frame",
       riff({fmtChunk({.channels = 2}), chunk("data", Bytes{1, 2, 3})})},
      {"no rate", riff({fmtChunk({.rate = 0}), chunk("data", sound)})},
      {"no block align", riff({formatOf(1, 1, 22050, 44100, 0, 16), chunk("data", sound)})},
      {"no bits", riff({formatOf(1, 1, 22050, 44100, 2, 0), chunk("data", sound)})},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(playableWave(c.file)) << c.what;
  }
}

// Found in review: a format that says no channels, though its byte rate and
// block align are a mono file's, gave nothing a sound output could play.
TEST(WaveFile, NoChannelsGivesTheAlert) {
  const struct {
    const char* what;
    wavetest::Format format;
    Bytes data;
  } cases[] = {
      {"16-bit", {.channelsSaid = 0}, pcm16(kTune)},
      {"8-bit", {.bits = 8, .channelsSaid = 0}, Bytes(100, 200)},
      {"64-bit floats", {.tag = 3, .bits = 64, .channelsSaid = 0}, doubles({0.5, -0.5, 0.25})},
      {"64-bit floats, extensible",
       {.tag = 0xFFFE, .bits = 64, .subFormat = 3, .channelsSaid = 0},
       doubles({0.5, -0.5, 0.25})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(playableWave(riff({fmtChunk(c.format), chunk("data", c.data)})));
    // The same file saying its one channel plays.
    wavetest::Format told = c.format;
    told.channelsSaid.reset();
    EXPECT_TRUE(playableWave(riff({fmtChunk(told), chunk("data", c.data)})));
  }
  // ADPCM too, and a format of its own.
  EXPECT_FALSE(playableWave(
      riff({formatOf(0x11, 0, 22050, 11155, 256, 4, 505), chunk("data", Bytes(256, 7))})));
  EXPECT_FALSE(
      playableWave(riff({formatOf(0x55, 0, 22050, 1000, 2, 0), chunk("data", Bytes(100, 1))})));
}

// A folder of its own for a test, gone with it.
class Folder {
 public:
  Folder() : path_(testing_support::makeTempFolder("roofjump-waves-")) {}
  ~Folder() { std::filesystem::remove_all(path_); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void write(const char* name, const Bytes& bytes) const {
    std::ofstream(path_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

// Every play reads the file anew, found whatever its letter case.
TEST(WaveFile, ASoundIsReadFromTheFolderEveryTime) {
  Folder folder;
  const Bytes first = riff({kFormat, chunk("data", pcm16(kTune))});
  const Bytes second = riff({kFormat, chunk("data", pcm16({1, 2, 3}))});
  folder.write("WIND.WAV", first);
  EXPECT_EQ(loadPlayableWave(folder.path(), "wind.wav"), first);
  folder.write("WIND.WAV", second);
  EXPECT_EQ(loadPlayableWave(folder.path(), "Wind.wav"), second);
  EXPECT_EQ(loadPlayableWave(folder.path(), "JUMP.WAV"), std::nullopt) << "no such file";
  folder.write("DEATH.WAV", Bytes{'R', 'I', 'F', 'F', 0, 0});
  EXPECT_EQ(loadPlayableWave(folder.path(), "DEATH.WAV"), std::nullopt) << "no wave file";
  std::filesystem::create_directory(folder.path() / "DIR.WAV");
  EXPECT_EQ(loadPlayableWave(folder.path(), "DIR.WAV"), std::nullopt) << "a folder";
}

// A file read from the folder plays exactly as the same bytes given: handed
// on as it stands when it is tidy already, made tidy when it is not.
TEST(WaveFile, AFileReadPlaysAsItsBytesDo) {
  const Bytes sound = pcm16(kTune);
  Bytes riffSizeZero = riff({kFormat, chunk("data", sound)});
  std::fill_n(riffSizeZero.begin() + 4, 4, 0);
  Bytes oddSoundPaddedWithOne = riff({fmtChunk({.bits = 8}), chunk("data", Bytes(5, 200))});
  oddSoundPaddedWithOne.back() = 1;
  // clang-format off
  const std::vector<std::pair<const char*, Bytes>> files{
      {"tidy", riff({kFormat, chunk("data", sound)})},
      {"an odd-sized sound with its pad", riff({fmtChunk({.bits = 8}), chunk("data", Bytes(5, 200))})},
      {"an odd-sized sound with a pad byte that is not 0", oddSoundPaddedWithOne},
      {"an odd-sized sound without its pad",
       riff({fmtChunk({.bits = 8}), chunk("data", Bytes(5, 200), -1, false)})},
      {"a list after the sound", riff({kFormat, chunk("data", sound), chunk("LIST", Bytes(6, 'x'))})},
      {"a list before the format", riff({chunk("LIST", Bytes(4, 'a')), kFormat, chunk("data", sound)})},
      {"a RIFF size of zero", riffSizeZero},
      {"cut off in a sample", withoutLast(riff({kFormat, chunk("data", sound)}), 1)},
      {"a sound claiming more than there is", riff({kFormat, chunk("data", sound, 0xFFFFFFF0)})},
      {"64-bit floats", riff({formatOf(3, 1, 22050, 176400, 8, 64), chunk("data", Bytes(16, 0))})},
  };
  // clang-format on
  Folder folder;
  for (const auto& [what, file] : files) {
    SCOPED_TRACE(what);
    folder.write("WIND.WAV", file);
    const std::optional<Bytes> given = playableWave(file);
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(loadPlayableWave(folder.path(), "WIND.WAV"), given);
  }
}

// A file over 64 MB is not read at all, however good its start: 16-bit
// stereo at 1 MHz, so that 64 MB of it is well under a minute. The files are
// sparse: the test writes almost nothing.
TEST(WaveFile, AFileOverTheLimitIsNotRead) {
  Folder folder;
  const Bytes start =
      riff({fmtChunk({.channels = 2, .rate = 1'000'000}), chunk("data", Bytes(16, 1), 0xFFFFFFF0)});
  for (const auto& [size, plays] : {std::pair{scene::kMaxWaveFileBytes, true},
                                    std::pair{scene::kMaxWaveFileBytes + 1, false}}) {
    folder.write("BIG.WAV", start);
    std::filesystem::resize_file(folder.path() / "BIG.WAV", size);
    EXPECT_EQ(loadPlayableWave(folder.path(), "BIG.WAV").has_value(), plays) << size;
  }
}

}  // namespace
