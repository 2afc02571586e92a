// The sound channel, heard through SDL's disk audio driver, which writes what
// the device plays to a file at the pace of real time.
#include "platform/sdl/WavePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Harness.h"
#include "WaveBuilder.h"

namespace {

using namespace std::chrono_literals;
using platform::sdl::WavePlayer;

// A mono 16-bit wave file of `frames` samples, every one `value`.
std::vector<std::uint8_t> constantWave(std::int16_t value, int frames, int rate = 22050) {
  return wavetest::riff({wavetest::fmtChunk({.rate = static_cast<std::uint32_t>(rate)}),
                         wavetest::chunk("data", wavetest::pcm16(std::vector<std::int16_t>(
                                                     static_cast<std::size_t>(frames), value)))});
}

// Plays into a file through the disk driver; every test gets its own.
class WavePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    output_ = folder.path() / "played.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    player = std::make_unique<WavePlayer>(folder.path());
    ASSERT_EQ(player->driver(), "disk");
  }
  void TearDown() override {
    player.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  // The left channel of everything played so far; the player is closed.
  std::vector<std::int16_t> played() {
    player.reset();
    std::ifstream in(output_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
      left.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                               (static_cast<std::uint8_t>(bytes[i + 1]) << 8)));
    }
    return left;
  }

  testing_support::TempFolder folder;
  std::filesystem::path output_;
  std::unique_ptr<WavePlayer> player;
};

// Samples of about `level` (resampling moves a level by a little).
bool near(std::int16_t sample, std::int16_t level) {
  return std::abs(sample - level) <= 16;
}

double countOf(const std::vector<std::int16_t>& s, std::int16_t level) {
  return static_cast<double>(
      std::count_if(s.begin(), s.end(), [level](std::int16_t v) { return near(v, level); }));
}

// Where `needle` first appears in `hay`, or -1.
long find(const std::vector<std::int16_t>& hay, const std::vector<std::int16_t>& needle) {
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end());
  return it == hay.end() ? -1 : static_cast<long>(it - hay.begin());
}

std::vector<std::int16_t> leftChannel(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int16_t> left;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    left.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
  }
  return left;
}

TEST_F(WavePlayerTest, PlaysTheFileInTheDevicesFormat) {
  folder.write("WIND.WAV", constantWave(1000, 2205));  // 0.1 s at 22050 Hz, mono
  player->play("Wind.wav");                            // names ignore letter case
  std::this_thread::sleep_for(500ms);
  const auto out = played();
  // 0.1 s at the device's 44100 Hz, give or take the resampler's edges.
  EXPECT_NEAR(countOf(out, 1000), 4410, 300);
}

TEST_F(WavePlayerTest, ANewSoundCutsOffTheOnePlaying) {
  folder.write("WIND.WAV", constantWave(-3000, 22050 * 2));  // 2 s
  folder.write("JUMP.WAV", constantWave(3000, 2205));        // 0.1 s
  player->play("WIND.WAV");
  std::this_thread::sleep_for(300ms);
  player->play("JUMP.WAV");
  std::this_thread::sleep_for(500ms);
  const auto out = played();
  const auto firstJump =
      std::find_if(out.begin(), out.end(), [](std::int16_t v) { return near(v, 3000); });
  ASSERT_NE(firstJump, out.end());
  // Some wind, nowhere near all of it, and none once the jump began.
  EXPECT_GT(countOf(out, -3000), 0);
  EXPECT_LT(countOf(out, -3000), 44100);
  EXPECT_EQ(std::count_if(firstJump, out.end(), [](std::int16_t v) { return near(v, -3000); }), 0);
  EXPECT_NEAR(countOf(out, 3000), 4410, 300);
}

TEST_F(WavePlayerTest, EveryPlayReadsTheFileAgain) {
  folder.write("WIND.WAV", constantWave(1000, 2205));
  player->play("WIND.WAV");
  std::this_thread::sleep_for(300ms);
  folder.write("WIND.WAV", constantWave(3000, 2205));
  player->play("WIND.WAV");
  std::this_thread::sleep_for(300ms);
  const auto out = played();
  EXPECT_GT(countOf(out, 1000), 4000);
  EXPECT_GT(countOf(out, 3000), 4000);
}

struct BadSound {
  const char* what;
  const char* name;
  std::vector<std::uint8_t> bytes;  // nothing written when empty and `name` is absent
  bool write;
};

class SoundThatCannotPlay : public WavePlayerTest,
                            public ::testing::WithParamInterface<BadSound> {};

// No error, and the alert instead.
TEST_P(SoundThatCannotPlay, SoundsTheAlert) {
  if (GetParam().write) {
    folder.write(GetParam().name, GetParam().bytes);
  }
  const auto alert = leftChannel(player->alert());
  ASSERT_FALSE(alert.empty());
  EXPECT_NO_THROW(player->play(GetParam().name));
  std::this_thread::sleep_for(500ms);
  EXPECT_GE(find(played(), alert), 0);
}

std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> cutShort(std::vector<std::uint8_t> bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundThatCannotPlay,
    ::testing::Values(BadSound{"missing", "DEATH.WAV", {}, false},
                      BadSound{"empty", "DEATH.WAV", {}, true},
                      BadSound{"not a wave", "DEATH.WAV", bytesOf("this is no sound"), true},
                      BadSound{"cut short", "DEATH.WAV", cutShort(constantWave(5, 100), 30), true},
                      BadSound{"a folder", "sub", {}, false}),
    [](const auto& p) {
      std::string name;
      for (const char* c = p.param.what; *c != 0; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return name;
    });

// No sound device at all: the game still starts, silently.
TEST(WavePlayerWithoutDevice, FallsBackToSilence) {
  testing_support::TempFolder folder;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    WavePlayer player(folder.path());
    EXPECT_EQ(player.driver(), "dummy");
    EXPECT_NO_THROW(player.play("WIND.WAV"));
  }
  unsetenv("SDL_AUDIODRIVER");
}

// ALSA with no card to open (an empty configuration, so even a machine with
// one has none here): the sound library's own complaints stay off the
// terminal, and the game falls back to silence all the same.
TEST(WavePlayerWithoutDevice, AlsaWithNoCardSaysNothing) {
  testing_support::TempFolder folder;
  folder.write("alsa.conf", std::vector<std::uint8_t>{});
  const std::string config = (folder.path() / "alsa.conf").string();
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  ::testing::internal::CaptureStderr();
  std::string driver;
  {
    WavePlayer player(folder.path());
    driver = player.driver();
    player.play("WIND.WAV");
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("ALSA_CONFIG_PATH");
  EXPECT_EQ(driver, "dummy");
  EXPECT_EQ(said, "");
}

}  // namespace
