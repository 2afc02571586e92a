// icongen: draws the desktop's icons of the game, the task-bar's red star.
//   icongen ICONS_DIR SIZE...
// writes ICONS_DIR/NxN/roofjump.png for every size N given and
// ICONS_DIR/scalable/roofjump.svg, laid out as the hicolor theme's folders are.
//   icongen --maskable ICONS_DIR SIZE...
// writes ICONS_DIR/NxN/roofjump-maskable.png for every size: the web app's
// icon that a launcher cuts to its own shape.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Pictures.h"
#include "PngFile.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: icongen ICONS_DIR SIZE...\n";
    return 2;
  }
  const bool maskable = std::string(argv[1]) == "--maskable";
  if (maskable) {
    ++argv;
    --argc;
  }
  if (argc < 3) {
    std::cerr << "usage: icongen [--maskable] ICONS_DIR SIZE...\n";
    return 2;
  }
  try {
    for (int i = 2; i < argc; ++i) {
      const int sizePx = std::stoi(argv[i]);
      if (sizePx < 8 || sizePx > 1024) {
        throw std::runtime_error(std::string("no icon size ") + argv[i]);
      }
      const std::string size = std::to_string(sizePx);
      const std::filesystem::path dir = std::filesystem::path(argv[1]) / (size + "x" + size);
      std::filesystem::create_directories(dir);
      // The page's background, #20242c.
      const assetgen::Bytes png =
          assetgen::pngRgba(maskable ? assetgen::starIconMaskable(sizePx, assetgen::hex(0x20242c))
                                     : assetgen::starIconRgba(sizePx));
      const std::filesystem::path file =
          dir / (maskable ? "roofjump-maskable.png" : "roofjump.png");
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
      if (!out) {
        throw std::runtime_error("cannot write " + file.string());
      }
    }
    if (maskable) {
      return 0;
    }
    const std::filesystem::path scalable = std::filesystem::path(argv[1]) / "scalable";
    std::filesystem::create_directories(scalable);
    std::ofstream svg(scalable / "roofjump.svg", std::ios::trunc);
    svg << assetgen::starIconSvg();
    if (!svg) {
      throw std::runtime_error("cannot write " + (scalable / "roofjump.svg").string());
    }
  } catch (const std::exception& e) {
    std::cerr << "icongen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
