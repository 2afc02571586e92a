// The program's options.
#include "CommandLine.h"

// Reads the arguments in order. The first one that matches no known flag sets error and stops the
// scan, so later arguments are never looked at, and flags read before it stay set. Giving a flag
// twice just sets the same field again.
CommandLine parseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  for (std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--verbose" || arg == "-v") {
      line.verbose = true;
    } else {
      // A leading dash picks the wording. For example, "-x" gives "unknown option '-x'" and "foo"
      // gives "unexpected argument 'foo'"; a lone "-" counts as an option.
      line.error = (arg.starts_with('-') ? "unknown option '" : "unexpected argument '") +
                   std::string(arg) + "'";
      return line;
    }
  }
  return line;
}

std::string usageText(std::string_view title) {
  // The title becomes a string once here so that + can join it into both usage lines.
  const std::string name(title);
  return "Usage: " + name + " [--verbose]\n" + "       " + name + " --help | --version\n" +
         "\n"
         "Play roofjump in a window. The game reads its pictures and sounds from the\n"
         "folder it is started in.\n"
         "\n"
         "Keys: tap the space bar to charge the power meter; any other key jumps\n"
         "when you let it go. Close the window to stop.\n"
         "\n"
         "Options:\n"
         "  -v, --verbose  say which video and audio drivers, font files and folder\n"
         "                 the game uses (on standard error)\n"
         "  -h, --help     print this text and stop\n"
         "      --version  print the version and stop\n";
}
