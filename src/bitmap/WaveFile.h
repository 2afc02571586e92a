// Which wave files the game plays, on every platform: the chunks a file
// holds, the sound in them as far as it goes in whole blocks, and the
// longest sound kept. A file that passes becomes a tidy wave file (a format,
// the sound, its sizes true) that the platform hands to its sound output;
// one that does not gives the alert. Whether the output has a codec for the
// format is the platform's to say (a refusal there gives the alert too).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace scene {

// A sound this long or longer is taken as unplayable: a minute, far beyond
// any sound of the game's (the wind starts again every two seconds). Every
// play reads, and on the desktop converts, the whole sound before it starts,
// in time that grows with its length whatever its rate.
inline constexpr int kMaxSoundSeconds = 60;

// Nobody's wave file for this game is anywhere near this; a bigger one is
// taken as unplayable rather than read into memory.
inline constexpr std::uintmax_t kMaxWaveFileBytes = std::uintmax_t{64} << 20;

// `file` as the game plays it: a RIFF wave file whose chunks hold only the
// format, the fact chunk of a compressed sound, and the sound in whole blocks,
// with every size matching what follows; 64-bit float samples as 32-bit ones
// (clipped at full scale, a sample that is no number as silence). A fact
// chunk (the first, before or after the sound) says how many frames play at
// most. Nothing when the alert plays instead: not a wave file, no format
// before the sound, a format cut short or saying no channels, no rate or no
// block, no whole block of sound, a fact of none, or kMaxSoundSeconds of
// sound or more.
//
// The chunks are read up to where the RIFF header says they end (to the end
// of the file when it says zero or past it); the sound runs on to the end of
// the file whatever its size says, and a cut-off sound plays as far as it goes.
std::optional<std::vector<std::uint8_t>> playableWave(std::span<const std::uint8_t> file);

// The sound file `fileName` from `folder`, found whatever its letter case and
// read anew, as playableWave makes it. Nothing when it is missing, cannot be
// read, is over kMaxWaveFileBytes, or does not play.
std::optional<std::vector<std::uint8_t>> loadPlayableWave(const std::filesystem::path& folder,
                                                          std::string_view fileName);

}  // namespace scene
