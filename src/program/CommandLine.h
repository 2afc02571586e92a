// What the roofjump program is asked to do by its command line.
#pragma once

#include <span>
#include <string>
#include <string_view>

struct CommandLine {
  bool help = false;          // --help, -h: print the usage and stop
  bool version = false;       // --version: print the version and stop
  bool verbose = false;       // --verbose, -v: say what the game found and chose
  int scale = 0;              // --scale N: every game pixel N x N; 0 when not given
  bool reduceMotion = false;  // --reduce-motion: the fall's wall frames shown calmly
  std::string folder;         // FOLDER: the folder to play in; empty when none was named
  std::string error;          // what was wrong with the arguments; empty when nothing
};

// `args` are the arguments after the program's own name. At most one FOLDER;
// after "--" every argument is a FOLDER, even one that starts with '-'.
CommandLine parseCommandLine(std::span<const std::string_view> args);

// The text --help prints, for a program started as `title`.
std::string usageText(std::string_view title);

// The text --version prints: the program and its version, then its licence.
std::string versionText(std::string_view title, std::string_view version);
