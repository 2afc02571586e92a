// screenshots: plays the game's key moments on a virtual clock in a folder of
// its pictures and writes each composed frame as a binary PPM, through the
// game's own compositor and the desktop's font, on the null platform's
// headless driver (no window, no sound). For the README and for anyone changing a picture who
// wants to see it in place.
//
//   screenshots ASSETS_FOLDER OUT_FOLDER
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "platform/null/Headless.h"
#include "platform/sdl/TtfText.h"

namespace {

void writePpm(const scene::Framebuffer& frame, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << frame.width() << ' ' << frame.height() << "\n255\n";
  for (scene::Colour c : frame.pixels()) {
    const char rgb[3] = {static_cast<char>(c >> 16), static_cast<char>(c >> 8),
                         static_cast<char>(c)};
    out.write(rgb, 3);
  }
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

using Game = platform::null::Headless<TForm1>;

struct Moment {
  std::int64_t atMs;
  const char* name;                 // the file written, without ".ppm"
  std::function<void(Game&)> keys;  // what the player does at that moment
};

// Everything the game said, however the run ended.
void printErrors(const Game& game) {
  game.boxes.print(std::cerr);
  std::cerr << game.bugLog;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: screenshots ASSETS_FOLDER OUT_FOLDER\n";
    return 2;
  }
  std::unique_ptr<Game> game;
  try {
    const std::filesystem::path out = argv[2];
    std::filesystem::create_directories(out);
    game = std::make_unique<Game>(std::filesystem::absolute(argv[1]), "screenshots");
    platform::sdl::TtfText text(
        [](const std::string& notice) { std::cerr << "screenshots: " << notice << '\n'; });
    game->create();

    auto spaces = [](int n) {
      return [n](Game& g) {
        for (int i = 0; i < n; ++i) {
          g.tap(' ');
        }
      };
    };
    auto jump = [](Game& g) { g.tap('j'); };
    // The walk ends at 4 s; the jump at 5 s takes 2 s, the fall 6.8 s.
    const std::vector<Moment> moments{
        {2900, "walk", nullptr},  {4500, "edge", nullptr},     {4800, "charged", spaces(100)},
        {5000, "", jump},         {5760, "jump", nullptr},     {7150, "wall1", nullptr},
        {7450, "wall2", nullptr}, {14000, "landing", nullptr},
    };
    for (const Moment& m : moments) {
      game->advanceTo(m.atMs);
      if (m.keys) {
        // A missing picture is worth knowing about, but it doesn't stop the
        // pictures: its box is closed, as a player would, before the keys.
        game->boxes.closeAll();
        m.keys(*game);
      }
      if (*m.name != '\0') {
        writePpm(game->frame(text), out / (std::string(m.name) + ".ppm"));
      }
    }
  } catch (const std::exception& e) {
    if (game) {
      printErrors(*game);
    }
    std::cerr << "screenshots: " << e.what() << '\n';
    return 1;
  }
  printErrors(*game);
  return 0;
}
