// bmpcheck: tells a picture maker whether the game reads their .bmp files,
// and what it sees in them (size, depth, key colour, or the game's error with
// the reason behind it).
//   bmpcheck FILE...              one line per file; exit 1 if any failed
//                                 FILE: WxH, N-bit, COMPRESSION, key #RRGGBB
//                                 FILE: error: MESSAGE (REASON)
//                                 and, for a file named as one of the game's
//                                 pictures in a size other than the game's own:
//                                 FILE: note: WxH, not the WxH of the game's own NAME
//   bmpcheck --ppm OUT.ppm FILE   also writes the decoded picture as PPM
//   bmpcheck --flash WALL1 WALL2  plays the fall with those two wall frames
//                                 (the other pictures beside them, else the
//                                 game's own) and says whether it flashes, at
//                                 x1 and x2 on a 60 Hz display; exit 1 if so
//   bmpcheck --help | --version   the usage, or the version, on stdout
// A wrong command line (an unknown option, say) is named on stderr; exit 2.
// Its usage text says which tools write pictures the game reads, with one
// command each for a sprite with a magenta key (the encoder corpus test runs them).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap/Bitmap.h"
#include "bitmap/Error.h"
#include "bitmap/FileNames.h"
#include "bitmap/GameFiles.h"
#include "bitmap/PathText.h"
#include "flash/PlayedFall.h"
#include "game/Unit1.h"
#include "program/CommandLine.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// Changes in the fall's last second at 60 Hz that still show it speeding up.
constexpr int kLeastChangesInLastSecond = 20;

std::string usageText() {
  return "usage: bmpcheck FILE...\n"
         "       bmpcheck --ppm OUT.ppm FILE\n"
         "       bmpcheck --flash WALL1.bmp WALL2.bmp\n"
         "       bmpcheck --help | --version\n"
         "Says whether roofjump reads each .bmp file: its size, depth and key colour\n"
         "(the bottom-left pixel), or the game's error and why; and a note when a\n"
         "file named as one of the game's pictures differs in size from the game's\n"
         "own.\n"
         "\n"
         "Options:\n"
         "      --ppm OUT.ppm  also write the picture, as the game sees it, to OUT.ppm\n"
         "      --flash        play the fall with these two wall frames (the other\n"
         "                     pictures from beside them, else the game's own) and\n"
         "                     say whether it flashes, by WCAG 2.3.1: more than three\n"
         "                     flashes a second over a quarter of a 341 x 256 field\n"
         "                     of the screen, with the game at x1 and at x2 on a\n"
         "                     60 Hz display\n"
         "  -h, --help         print this text and stop\n"
         "      --version      print the version and stop\n"
         "      --             every argument after it is a FILE, even one that\n"
         "                     starts with a dash\n"
         "Exit status: 0 when the game reads every FILE, 1 when it does not read\n"
         "one (or, with --flash, when the fall flashes), 2 for a wrong command line.\n"
         "\n"
         "The game reads every bitmap these tools write: palettes (with or without\n"
         "RLE), 1 to 32 bits, OS/2 and V4/V5 headers. A sprite drawn on transparency\n"
         "(hero.png), its key colour magenta:\n"
         "  ImageMagick     convert hero.png -background magenta -flatten -type palette "
         "BMP3:BORIM.bmp\n"
         "  GraphicsMagick  gm convert hero.png -background magenta -flatten -colors 256 "
         "-type palette BORIM.bmp\n"
         "  netpbm          pngtopam -mix -background=rgb:ff/00/ff hero.png | ppmtobmp > "
         "BORIM.bmp\n"
         "  ffmpeg          ffmpeg -i hero.png -filter_complex \"color=c=0xff00ff:s=153x169,"
         "format=rgb24[k];[k][0]overlay=format=rgb:shortest=1,format=bgr24\" BORIM.bmp\n"
         "                  (s= is the sprite's size)\n"
         "  Pillow          Image.alpha_composite(Image.new(\"RGBA\", im.size, (255, 0, 255, "
         "255)), im).convert(\"RGB\").save(\"BORIM.bmp\")\n"
         "netpbm's colour name \"magenta\" is not #ff00ff: give the numbers.\n";
}

// A wrong command line: what was wrong, and where the usage is.
int usageError(const std::string& what) {
  std::cerr << "bmpcheck: " << what << "\nTry 'bmpcheck --help'.\n";
  return kExitUsage;
}

std::string compressionWord(const scene::Bitmap& bitmap) {
  switch (bitmap.compression) {
    case scene::kBiRgb:
      return "uncompressed";
    case scene::kBiRle8:
      return "RLE8";
    case scene::kBiRle4:
      return "RLE4";
    case scene::kBiBitfields:
      return "bitfields";
    case scene::kBiAlphaBitfields:
      return "alpha bitfields";
    default:
      return "compression " + std::to_string(bitmap.compression);
  }
}

std::string size(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

std::string describe(const scene::Bitmap& bitmap) {
  const scene::Picture& p = bitmap.picture;
  if (p.empty()) {
    return "0x0, empty";
  }
  char key[8];
  std::snprintf(key, sizeof key, "%06x", static_cast<unsigned>(p.keyColour & 0xFFFFFF));
  return size(p.width, p.height) + ", " + std::to_string(bitmap.bitsPerPixel) + "-bit, " +
         compressionWord(bitmap) + ", key #" + key;
}

// A file named as one of the game's pictures but of another size: the game
// draws it at its own size from its element's corner (a 320x240 roof fills a
// quarter of the window). Empty when there is nothing to say.
std::string sizeNote(const std::string& name, const scene::Picture& picture) {
  const GamePicture* own = findGamePicture(scene::pathText(scene::pathOfText(name).filename()));
  const int width = picture.empty() ? 0 : picture.width;
  const int height = picture.empty() ? 0 : picture.height;
  if (own == nullptr || (width == own->widthPx && height == own->heightPx)) {
    return "";
  }
  return size(width, height) + ", not the " + size(own->widthPx, own->heightPx) +
         " of the game's own " + std::string(own->fileName);
}

// Binary PPM, top row first; an empty picture writes a 0x0 image.
bool writePpm(const std::filesystem::path& out, const scene::Picture& picture) {
  std::ofstream file(out, std::ios::binary);
  const int w = picture.empty() ? 0 : picture.width;
  const int h = picture.empty() ? 0 : picture.height;
  file << "P6\n" << w << " " << h << "\n255\n";
  std::vector<char> row(static_cast<std::size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const scene::Colour c = picture.at(x, y);
      row[x * 3 + 0] = static_cast<char>((c >> 16) & 0xFF);
      row[x * 3 + 1] = static_cast<char>((c >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<char>(c & 0xFF);
    }
    file.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  file.close();
  return static_cast<bool>(file);
}

// Checks one file; prints its line. Returns whether it loaded.
bool check(const std::string& name, const std::filesystem::path* ppmOut) {
  // Names are taken as UTF-8 text, as the game takes its own.
  const std::filesystem::path file = scene::pathOfText(name);
  std::error_code ec;
  std::filesystem::path shown = std::filesystem::absolute(file, ec);
  if (ec) {
    shown = file;
  }
  try {
    const scene::Bitmap bitmap = scene::decodeBitmap(scene::readWholeFile(file, shown));
    std::cout << name << ": " << describe(bitmap) << "\n";
    if (const std::string note = sizeNote(name, bitmap.picture); !note.empty()) {
      std::cout << name << ": note: " << note << "\n";
    }
    if (ppmOut != nullptr && !writePpm(*ppmOut, bitmap.picture)) {
      std::cerr << "bmpcheck: cannot write " << scene::pathText(*ppmOut) << "\n";
      return false;
    }
    return true;
  } catch (const scene::Error& e) {
    // The game's text as its error box shows it, then why, when known.
    std::cout << name << ": error: " << e.what();
    if (!e.reason().empty()) {
      std::cout << " (" << e.reason() << ")";
    }
    std::cout << "\n";
    return false;
  }
}

// A folder of its own in the temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int tries = 0; tries < 100; ++tries) {
      path_ = base / ("bmpcheck-flash-" + std::to_string(random()));
      if (std::filesystem::create_directory(path_)) {
        return;
      }
    }
    throw std::runtime_error("cannot make a folder in " + scene::pathText(base));
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The game's own pictures, as the program finds them from its folder: the
// installed ones, else those a build made beside the program.
std::filesystem::path ownPictures(const char* argv0) {
  std::error_code ec;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    program = std::filesystem::absolute(scene::pathOfText(argv0), ec);
  }
  const std::filesystem::path folder = program.parent_path();
  for (const char* relative : {ROOFJUMP_DATA_FROM_BMPCHECK, ROOFJUMP_ASSETS_FROM_PROGRAM}) {
    const std::filesystem::path data = folder / scene::pathOfText(relative);
    if (std::filesystem::is_directory(data, ec)) {
      return data;
    }
  }
  return {};
}

// Copies the game's picture `name` from the first of `folders` that holds it
// into `play`.
void copyPicture(std::string_view name, std::initializer_list<std::filesystem::path> folders,
                 const std::filesystem::path& play) {
  for (const std::filesystem::path& folder : folders) {
    if (folder.empty()) {
      continue;
    }
    const std::filesystem::path file = scene::resolveFileName(folder, name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      std::filesystem::copy_file(file, play / scene::pathOfText(name));
      return;
    }
  }
}

// bmpcheck --flash: the two walls read, then the fall played with them.
int checkFlash(const std::string& wall1, const std::string& wall2, const char* argv0) {
  const bool read = check(wall1, nullptr);
  if (!(check(wall2, nullptr) && read)) {
    return kExitFailed;
  }
  const ScratchFolder play;
  const std::filesystem::path beside = scene::pathOfText(wall1).parent_path();
  const std::filesystem::path own = ownPictures(argv0);
  for (const GamePicture& picture : gamePictures()) {
    const std::string_view name = picture.fileName;
    if (scene::sameFileName(name, "WALL1.bmp") || scene::sameFileName(name, "WALL2.bmp")) {
      continue;
    }
    copyPicture(name, {beside.empty() ? std::filesystem::path(".") : beside, own}, play.path());
  }
  std::filesystem::copy_file(scene::pathOfText(wall1), play.path() / "WALL1.bmp");
  std::filesystem::copy_file(scene::pathOfText(wall2), play.path() / "WALL2.bmp");
  const flash::PlayedFall fall =
      flash::playFall(play.path(), {platform::null::HeadlessPacing::By::Display, 60});
  if (!fall.firstError.empty()) {
    std::cout << "note: the game said: " << fall.firstError << "\n";
  }
  std::cout << "the fall at 60 Hz, x1: " << flash::describe(fall.atX1) << "\n"
            << "the fall at 60 Hz, x2: " << flash::describe(fall.atX2) << "\n"
            << "changes shown in its last second: " << fall.changesInLastSecond()
            << (fall.changesInLastSecond() < kLeastChangesInLastSecond
                    ? " (under 20: the fall no longer looks faster)\n"
                    : "\n");
  const bool passes = fall.atX1.passes() && fall.atX2.passes();
  std::cout << (passes ? "passes" : "fails") << "\n";
  return passes ? 0 : kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << usageText();
    return kExitUsage;
  }
  bool help = false;
  bool version = false;
  std::optional<std::filesystem::path> ppmOut;
  bool flashCheck = false;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || !arg.starts_with('-')) {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--flash") {
      flashCheck = true;
    } else if (arg == "--ppm") {
      if (i + 1 == args.size()) {
        return usageError("option '--ppm' needs OUT.ppm");
      }
      if (ppmOut) {
        return usageError("option '--ppm' given twice (one picture at a time)");
      }
      ppmOut = scene::pathOfText(args[++i]);
    } else {
      return usageError("unknown option '" + arg + "'");
    }
  }
  if (help) {
    std::cout << usageText();
    return 0;
  }
  if (version) {
    std::cout << versionText("bmpcheck", ROOFJUMP_VERSION);
    return 0;
  }
  if (flashCheck && ppmOut) {
    return usageError("options '--flash' and '--ppm' go apart");
  }
  if (flashCheck && files.size() != 2) {
    return usageError("option '--flash' needs WALL1 and WALL2, not " +
                      std::to_string(files.size()) + " FILE" + (files.size() == 1 ? "" : "s"));
  }
  if (flashCheck) {
    try {
      return checkFlash(files[0], files[1], argv[0]);
    } catch (const std::exception& e) {
      std::cerr << "bmpcheck: " << e.what() << "\n";
      return kExitFailed;
    }
  }
  if (ppmOut && files.size() != 1) {
    return usageError("option '--ppm' needs one FILE, not " + std::to_string(files.size()));
  }
  if (files.empty()) {
    return usageError("no FILE to check");
  }
  bool allLoaded = true;
  for (const std::string& name : files) {
    allLoaded = check(name, ppmOut ? &*ppmOut : nullptr) && allLoaded;
  }
  return allLoaded ? 0 : kExitFailed;
}
