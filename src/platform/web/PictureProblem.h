// Why a picture file will not load, said beside the game's own box: the page
// tells a player who dropped a file the reader refuses what is wrong with it.
#pragma once

#include <filesystem>
#include <string>

namespace platform::web {

// Why the game cannot read the picture file at `file`: the reader's reason
// (scene::Error::reason(), e.g. a picture over the 4096 x 4096 it reads), or
// the error's own text when it carries none; empty when the picture reads.
std::string pictureProblem(const std::filesystem::path& file);

}  // namespace platform::web
