// The program's options.
#include "program/CommandLine.h"

#include <optional>

#include "scene/PixelScale.h"

namespace {

// Both --scale error messages use this text, and it follows kMaxPixelScale (for example "a whole
// number from 1 to 8").
std::string scaleRange() {
  return "a whole number from 1 to " + std::to_string(scene::kMaxPixelScale);
}

}  // namespace

// The first error stops parsing: the returned line carries that message, and only fields set
// before it are filled. A repeated flag just sets it again; with a repeated --scale, the last
// valid one wins.
CommandLine parseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  bool hadFolder = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // After "--", nothing counts as an option. Before it, a lone "-" is an option and ends as
    // "unknown option '-'".
    const bool option = !optionsEnded && arg.starts_with('-');
    if (option && (arg == "--scale" || arg.starts_with("--scale="))) {
      // "--scale=3" carries its factor after '='; plain "--scale" takes the next argument.
      const bool joined = arg != "--scale";
      if (!joined && i + 1 == args.size()) {
        line.error = "option '--scale' needs a factor (" + scaleRange() + ")";
        return line;
      }
      // The separate form takes the next argument even when it starts with '-': "--scale --help"
      // tries "--help" as the factor. "--scale=" gives an empty factor.
      const std::string_view factor = joined ? arg.substr(arg.find('=') + 1) : args[++i];
      const std::optional<int> scale = scene::parsePixelScale(factor);
      if (!scale) {
        line.error =
            "invalid factor '" + std::string(factor) + "' for --scale (" + scaleRange() + ")";
        return line;
      }
      line.scale = *scale;
    } else if (option && arg == "--") {
      // The "--" itself is not a FOLDER. A second "--" after it is no longer an option, so it
      // becomes the FOLDER.
      optionsEnded = true;
    } else if (option && (arg == "--help" || arg == "-h")) {
      line.help = true;
    } else if (option && arg == "--version") {
      line.version = true;
    } else if (option && (arg == "--verbose" || arg == "-v")) {
      line.verbose = true;
    } else if (option && arg == "--reduce-motion") {
      line.reduceMotion = true;
    } else if (option) {
      line.error = "unknown option '" + std::string(arg) + "'";
      return line;
    } else if (hadFolder) {
      // A second folder fails even when it comes after "--".
      line.error = "unexpected argument '" + std::string(arg) + "' (one FOLDER at most)";
      return line;
    } else if (arg.empty()) {
      // An unset shell variable, most likely: no folder has an empty name.
      line.error = "empty FOLDER";
      return line;
    } else {
      line.folder = arg;
      hadFolder = true;
    }
  }
  return line;
}

// Keeps the hard-coded "1 to 8" in the usage text in step with the constant.
static_assert(scene::kMaxPixelScale == 8, "the usage text says 1 to 8");

// The #ifdef picks, at compile time, the one description of the default scale that fits the
// platform being built.
std::string usageText(std::string_view title) {
  const std::string name(title);
  return "Usage: " + name + " [--verbose] [--scale N] [--reduce-motion] [FOLDER]\n" + "       " +
         name + " --help | --version\n" +
         "\n"
         "Play roofjump in a window. The game reads its pictures and sounds from\n"
         "FOLDER; without one, from the folder it is started in when that holds any\n"
         "of its files (ROOF.bmp, WIND.WAV, ...), else from its own data folder. To\n"
         "play with your own pictures, copy the data folder, change the pictures,\n"
         "and start the game in the copy or name it.\n"
         "\n"
         "Keys: tap the space bar to charge the power meter; any other key jumps\n"
         "when you let it go. Close the window to stop.\n"
         "\n"
         "Options:\n"
         "  -v, --verbose  say which folder the game plays in and why, which video\n"
         "                 and audio drivers and font files it uses, and every\n"
         "                 error it shows in a box (on standard error)\n"
         "      --scale N  draw every pixel of the game as an N x N block, N from 1\n"
#ifdef _WIN32
         "                 to 8; without it, the monitor's (from 144 dots an inch\n"
         "                 on), as far as the screen has room\n"
#else
         "                 to 8; without it, the desktop's scale (GDK_SCALE, or\n"
         "                 Xft.dpi from 144 on), as far as the screen has room\n"
#endif
         "      --reduce-motion\n"
         "                 calm the fall: its two wall pictures, which take turns on\n"
         "                 every step, are shown at most twice a second; the fall,\n"
         "                 its sounds and the score are the same\n"
         "  -h, --help     print this text and stop\n"
         "      --version  print the version and stop\n"
         "\n"
         "Exit status: 0 when the window was closed, 1 when the game could not run,\n"
         "2 for a wrong command line or a FOLDER that is not a folder.\n";
}

std::string versionText(std::string_view title, std::string_view version) {
  return std::string(title) + ' ' + std::string(version) + '\n' +
         "Free software under the MIT licence: use, copy, change and pass it on.\n";
}
