// Which wave files the game plays on Windows, and what it hands PlaySound.
#include "platform/win32/WaveFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::win32::playableWave;

void put16(Bytes& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
void tag(Bytes& out, const char* t) {
  for (int i = 0; i < 4; ++i) {
    out.push_back(static_cast<std::uint8_t>(t[i]));
  }
}

// A PCM wave file: `rate` Hz, `channels`, 16 bits; its data chunk says
// `declared` bytes and holds `held`; other chunks may come first.
Bytes wave(std::uint32_t declared, std::uint32_t held, std::uint32_t rate = 8000,
           unsigned channels = 1, bool listFirst = false) {
  Bytes out;
  tag(out, "RIFF");
  put32(out, 0);  // filled in below
  tag(out, "WAVE");
  if (listFirst) {
    tag(out, "LIST");
    put32(out, 3);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // odd: padded
  }
  tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, rate);
  put32(out, rate * channels * 2);
  put16(out, channels * 2);
  put16(out, 16);
  tag(out, "data");
  put32(out, declared);
  for (std::uint32_t i = 0; i < held; ++i) {
    out.push_back(static_cast<std::uint8_t>(i * 7));
  }
  const auto riff = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) {
    out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
  }
  return out;
}

std::uint32_t at32(const Bytes& b, std::size_t i) {
  return b[i] | b[i + 1] << 8 | b[i + 2] << 16 | static_cast<std::uint32_t>(b[i + 3]) << 24;
}

TEST(WindowsWave, AWholeFilePlaysAsItIs) {
  const Bytes file = wave(800, 800);
  const std::optional<Bytes> played = playableWave(file);
  ASSERT_TRUE(played);
  EXPECT_EQ(*played, file);
}

TEST(WindowsWave, OtherChunksAreLeftOutAndTheSizesAgree) {
  const std::optional<Bytes> played = playableWave(wave(800, 800, 8000, 1, true));
  ASSERT_TRUE(played);
  EXPECT_EQ(*played, wave(800, 800));
  EXPECT_EQ(at32(*played, 4), played->size() - 8);
}

TEST(WindowsWave, CutOffSoundPlaysAsFarAsItGoesInWholeSamples) {
  // The header says a second; the file holds 301 bytes of it.
  const std::optional<Bytes> played = playableWave(wave(16000, 301));
  ASSERT_TRUE(played);
  EXPECT_EQ(at32(*played, 40), 300U);  // the data chunk's size: whole samples
  EXPECT_EQ(played->size(), 44U + 300U);
  EXPECT_EQ(at32(*played, 4), played->size() - 8);
}

TEST(WindowsWave, WhatGivesTheAlert) {
  // The channels alone say none: the byte rate and block align are a mono
  // file's (the channel count is the format's second field).
  Bytes noChannelsSaid = wave(800, 800);
  noChannelsSaid[22] = noChannelsSaid[23] = 0;
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"an empty file", {}},
      {"not a wave file", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"no sound in it", wave(0, 0)},
      {"less than one sample", wave(1, 1)},
      {"a minute and a bit", wave(8000 * 2 * 61, 8000 * 2 * 61)},
      {"a silent rate", wave(800, 800, 0)},
      {"no channels", wave(800, 800, 8000, 0)},
      {"no channels, all else a mono file's", noChannelsSaid},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(playableWave(c.file)) << c.what;
  }
  Bytes noData = wave(800, 800);
  noData.resize(36);  // the format, then nothing
  EXPECT_FALSE(playableWave(noData)) << "no data chunk";
  Bytes cutFormat = wave(800, 800);
  cutFormat.resize(30);
  EXPECT_FALSE(playableWave(cutFormat)) << "the format cut short";
}

TEST(WindowsWave, AMinuteExactlyStillPlays) {
  EXPECT_TRUE(playableWave(wave(8000 * 2 * 60, 8000 * 2 * 60)));
}

TEST(WindowsWave, AChunkSizePastAnyFileEndsTheSearch) {
  Bytes file = wave(800, 800);
  // The data chunk's size is 0xFFFFFFFF: it runs to the end of the file.
  file[40] = file[41] = file[42] = file[43] = 0xFF;
  const std::optional<Bytes> played = playableWave(file);
  ASSERT_TRUE(played);
  EXPECT_EQ(at32(*played, 40), 800U);
}

}  // namespace
