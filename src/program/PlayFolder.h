// Where the game plays: the folder it reads its pictures and sounds from.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

struct PlayFolder {
  std::filesystem::path path;  // where to play; empty when `error` says why not
  std::string error;           // what is wrong with a named folder; empty when nothing
  std::string why;             // why this folder, for --verbose: "named on the command line"
};

// Where the game's own pictures and sounds are, relative to the folder of
// the running program.
struct OwnData {
  std::filesystem::path program;            // the running executable; empty when unknown
  std::filesystem::path dataFromProgram;    // the installed data folder
  std::filesystem::path assetsFromProgram;  // the pictures a build makes beside it
};

// A named folder (UTF-8) wins, and must exist and be a folder (relative names count
// from `workingFolder`); it comes back without links or "..". Without one
// the game plays in the first of these:
// - `workingFolder`, when it holds at least one of `gameFiles` (matched as
//   the game matches its names, without regard to letter case): a player
//   who starts the game among pictures of their own plays with them;
// - its installed data folder, then the pictures a build made beside the
//   program, whichever exists first (an installed game never plays a
//   build's pictures);
// - `workingFolder`.
PlayFolder choosePlayFolder(std::string_view named, const OwnData& own,
                            const std::filesystem::path& workingFolder,
                            std::span<const std::string_view> gameFiles);

// The first of `gameFiles` (in their order) that `folder` holds as a file,
// named as the folder has it ("roof.BMP"); empty when it holds none or
// cannot be read.
std::string heldGameFile(const std::filesystem::path& folder,
                         std::span<const std::string_view> gameFiles);
