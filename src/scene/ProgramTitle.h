// The program's title: what every error box is titled with.
#pragma once

#include <string>
#include <string_view>

namespace scene {

// The program's title from the path it was started by: the file name without
// its folder and without everything from its first full stop, every letter
// after the first in lower case ("/usr/bin/RoofJump.bin" -> "Roofjump",
// "JÜMP" -> "Jümp"). The name is read as UTF-8; bytes that are not UTF-8 pass
// unchanged.
std::string programTitle(std::string_view programPath);

}  // namespace scene
