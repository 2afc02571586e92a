// icongen: draws the desktop's icons of the game, the task-bar's red star.
//   icongen ICONS_DIR SIZE...
// writes ICONS_DIR/NxN/roofjump.png for every size N given and
// ICONS_DIR/scalable/roofjump.svg, laid out as the hicolor theme's folders are,
// and ICONS_DIR/roofjump.ico, every size up to 256 in one Windows icon.
//   icongen --maskable ICONS_DIR SIZE...
// writes ICONS_DIR/NxN/roofjump-maskable.png for every size: the web app's
// icon that a launcher cuts to its own shape.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "Pictures.h"
#include "PngFile.h"

namespace {

void put16(assetgen::Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(assetgen::Bytes& out, std::size_t value) {
  put16(out, static_cast<unsigned>(value & 0xFFFF));
  put16(out, static_cast<unsigned>((value >> 16) & 0xFFFF));
}

// A Windows icon file whose images are PNG files, as Windows takes them from
// Vista on: the header, one directory entry an image, then the images.
assetgen::Bytes icoOfPngs(const std::vector<std::pair<int, assetgen::Bytes>>& images) {
  assetgen::Bytes out;
  put16(out, 0);  // reserved
  put16(out, 1);  // an icon
  put16(out, static_cast<unsigned>(images.size()));
  std::size_t offset = 6 + 16 * images.size();
  for (const auto& [size, png] : images) {
    const auto side = static_cast<std::uint8_t>(size >= 256 ? 0 : size);  // 0 stands for 256
    out.push_back(side);
    out.push_back(side);
    out.push_back(0);  // no palette
    out.push_back(0);
    put16(out, 1);   // planes
    put16(out, 32);  // bits a pixel
    put32(out, png.size());
    put32(out, offset);
    offset += png.size();
  }
  for (const auto& image : images) {
    out.insert(out.end(), image.second.begin(), image.second.end());
  }
  return out;
}

void writeFile(const std::filesystem::path& path, const assetgen::Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
  if (maskable) {
    ++argv;
    --argc;
  }
  if (argc < 3) {
    std::cerr << "usage: icongen [--maskable] ICONS_DIR SIZE...\n";
    return 2;
  }
  try {
    std::vector<std::pair<int, assetgen::Bytes>> icoImages;
    for (int i = 2; i < argc; ++i) {
      const int sizePx = std::stoi(argv[i]);
      if (sizePx < 8 || sizePx > 1024) {
        throw std::runtime_error(std::string("no icon size ") + argv[i]);
      }
      const std::string size = std::to_string(sizePx);
      const std::filesystem::path dir = std::filesystem::path(argv[1]) / (size + "x" + size);
      std::filesystem::create_directories(dir);
      if (maskable) {
        // On the page's background, #20242c.
        writeFile(dir / "roofjump-maskable.png",
                  assetgen::pngRgba(assetgen::starIconMaskable(sizePx, assetgen::hex(0x20242c))));
        continue;
      }
      const assetgen::Bytes png = assetgen::pngRgba(assetgen::starIconRgba(sizePx));
      writeFile(dir / "roofjump.png", png);
      if (sizePx <= 256) {
        icoImages.emplace_back(sizePx, png);
      }
    }
    if (maskable) {
      return 0;
    }
    writeFile(std::filesystem::path(argv[1]) / "roofjump.ico", icoOfPngs(icoImages));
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
