// Where the game plays: the folder it reads its pictures and sounds from.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct PlayFolder {
  std::filesystem::path path;  // where to play; empty when `error` says why not
  std::string error;           // what is wrong with a named folder; empty when nothing
};

// A named folder (UTF-8) wins, and must exist and be a folder (relative names count
// from `workingFolder`); it comes back without links or "..". Without one
// the game plays in the first of these folders that exists:
// - its installed data folder, `dataFromProgram` relative to the folder of
//   `program` (the running executable; empty when unknown);
// - the pictures a build makes beside the program, `assetsFromProgram`
//   relative to the same folder (build/assets for build/roofjump, wherever
//   it is started);
// - `workingFolder`.
PlayFolder choosePlayFolder(std::string_view named, const std::filesystem::path& program,
                            const std::filesystem::path& dataFromProgram,
                            const std::filesystem::path& assetsFromProgram,
                            const std::filesystem::path& workingFolder);
