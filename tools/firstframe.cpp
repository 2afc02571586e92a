// firstframe: writes the frame the game shows first, playing from a folder
// of its pictures, as a PNG file: the page shows it in the canvas's place
// until the game itself has loaded (scripts/web.sh). Exits 1, writing
// nothing, when the game would open a box at start-up instead.
//
//   firstframe ASSETS_FOLDER OUT.png
#include <filesystem>
#include <fstream>
#include <iostream>

#include "PngFile.h"
#include "game/Unit1.h"
#include "platform/null/FirstFrame.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: firstframe ASSETS_FOLDER OUT.png\n";
    return 2;
  }
  const auto frame = platform::null::firstFrame<TForm1>(std::filesystem::absolute(argv[1]));
  if (!frame) {
    std::cerr << "firstframe: the game opens a box at start-up in " << argv[1] << '\n';
    return 1;
  }
  assetgen::RgbaImage image{frame->width(), frame->height(), {}};
  image.rgba.reserve(frame->pixels().size() * 4);
  for (scene::Colour c : frame->pixels()) {
    image.rgba.insert(image.rgba.end(),
                      {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                       static_cast<std::uint8_t>(c), 255});
  }
  const assetgen::Bytes png = assetgen::pngRgba(image);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out.flush()) {
    std::cerr << "firstframe: cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
