// How long loading a 640 x 480 picture takes, reading included, next to SDL's
// and stb_image's readers on the same files. A fall tick can be 5 ms and loads
// a picture every tick, so a load must stay well under 1 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bitmap/Bitmap.h"
#include "bitmap/GameFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Writes the low byte first, the little-endian order that every multi-byte field in a BMP uses.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Builds the 14-byte file header and the 40-byte info header; pixel data starts after them and any
// colour table, so with 256 entries offBits is 14 + 40 + 1024 = 1078. The height is positive, so
// rows are stored bottom-up. 2835 is the resolution in pixels per metre.
std::vector<std::uint8_t> headers(int bitsPerPixel, std::uint32_t compression,
                                  std::uint32_t tableEntries, std::uint32_t dataBytes) {
  std::vector<std::uint8_t> out = {'B', 'M'};
  const std::uint32_t offBits = 14 + 40 + tableEntries * 4;
  put32(out, offBits + dataBytes);
  put32(out, 0);
  put32(out, offBits);
  put32(out, 40);
  put32(out, kWidth);
  put32(out, kHeight);
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(bitsPerPixel));
  put32(out, compression);
  put32(out, dataBytes);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, tableEntries);
  put32(out, 0);
  return out;
}

// A backdrop-like picture: sky bands, a building of windows, some noise.
std::uint8_t indexAt(int x, int y) {
  // The sky index grows by one every 8 rows: y = 479 gives 200 + 22 = 222, so it stays within one
  // byte.
  if (y > 300) {
    return static_cast<std::uint8_t>(200 + (y - 300) / 8);  // sky, in bands
  }
  const bool window = (x % 40) > 12 && (x % 40) < 30 && (y % 50) > 15 && (y % 50) < 40;
  if (window) {
    return static_cast<std::uint8_t>(((x * 7 + y * 13) % 97 == 0) ? 3 : 40 + (x / 40) % 8);
  }
  return static_cast<std::uint8_t>(((x ^ y) % 53 == 0) ? 17 : 100 + (y / 60));
}

// Blue is the index itself and green and red are scrambled from it, so neighbouring indices get
// distinct colours.
std::uint32_t tableColour(int i) {
  return static_cast<std::uint32_t>((i * 37) % 256) << 16 |
         static_cast<std::uint32_t>((i * 91) % 256) << 8 | static_cast<std::uint32_t>(i);
}

// Rows need no padding because 640 × 3 = 1920 bytes is already a multiple of 4; a width that
// breaks this would also need padding added here.
std::vector<std::uint8_t> picture24() {
  std::vector<std::uint8_t> data;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t c = tableColour(indexAt(x, y));
      // Bytes go blue, green, red, the order a 24-bit BMP stores them in.
      data.push_back(static_cast<std::uint8_t>(c));
      data.push_back(static_cast<std::uint8_t>(c >> 8));
      data.push_back(static_cast<std::uint8_t>(c >> 16));
    }
  }
  std::vector<std::uint8_t> file = headers(24, 0, 0, static_cast<std::uint32_t>(data.size()));
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// RLE8 as a paint program writes it: runs of three or more, absolute runs
// for the rest, an end of line after each row.
std::vector<std::uint8_t> picture8Rle() {
  std::vector<std::uint8_t> data;
  for (int y = 0; y < kHeight; ++y) {
    int x = 0;
    while (x < kWidth) {
      int run = 1;
      // An encoded run holds at most 255 pixels, since its count is one byte.
      while (x + run < kWidth && run < 255 && indexAt(x + run, y) == indexAt(x, y)) {
        ++run;
      }
      if (run >= 3) {
        data.push_back(static_cast<std::uint8_t>(run));
        data.push_back(indexAt(x, y));
        x += run;
        continue;
      }
      // Because the run just measured was shorter than three, x cannot begin a run of three, so
      // literal is at least 1 and x always moves forward.
      int literal = 0;  // up to the next run of three
      while (x + literal < kWidth && literal < 255 &&
             !(x + literal + 2 < kWidth && indexAt(x + literal, y) == indexAt(x + literal + 1, y) &&
               indexAt(x + literal, y) == indexAt(x + literal + 2, y))) {
        ++literal;
      }
      // Absolute mode needs a count of three or more, since 0,0, 0,1 and 0,2 are escape codes; one
      // or two leftover pixels are written as encoded runs of length 1.
      if (literal < 3) {
        for (int k = 0; k < literal; ++k) {
          data.push_back(1);
          data.push_back(indexAt(x + k, y));
        }
      } else {
        data.push_back(0);
        data.push_back(static_cast<std::uint8_t>(literal));
        for (int k = 0; k < literal; ++k) {
          data.push_back(indexAt(x + k, y));
        }
        // An absolute run must end on a 16-bit boundary, so an odd count gets one pad byte.
        if (literal % 2 != 0) {
          data.push_back(0);
        }
      }
      x += literal;
    }
    // Each row ends with the end-of-line escape 0,0, and 0,1 after the last row marks the end of
    // the bitmap.
    data.push_back(0);
    data.push_back(0);
  }
  data.push_back(0);
  data.push_back(1);
  // Compression 1 marks RLE8, followed by a full 256-entry table.
  std::vector<std::uint8_t> file = headers(8, 1, 256, static_cast<std::uint32_t>(data.size()));
  for (int i = 0; i < 256; ++i) {
    put32(file, tableColour(i));
  }
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// The two files, written once into a temporary folder removed at exit.
struct Files {
  fs::path folder;
  Files() {
    // mkdtemp replaces the trailing XXXXXX in place, which is why it gets the string's writable
    // buffer; the process aborts if no folder can be made.
    std::string pattern = (fs::temp_directory_path() / "roofjump-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    folder = pattern;
    write("ROOF24.bmp", picture24());
    write("ROOF8RLE.bmp", picture8Rle());
  }
  // Runs when the function-local static in files() is destroyed at exit, taking both files with
  // it.
  ~Files() { fs::remove_all(folder); }
  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
};

const Files& files() {
  // Built on first use; every benchmark calls this before its timed loop, so writing the files is
  // never timed.
  static const Files f;
  return f;
}

// The first argument picks the file: 24 means the 24-bit file, any other value the RLE8 one.
const char* fileName(const benchmark::State& state) {
  return state.range(0) == 24 ? "ROOF24.bmp" : "ROOF8RLE.bmp";
}

// The label shows the file's size on disk, so the timings can be read next to how many bytes were
// read.
void setLabel(benchmark::State& state) {
  const auto size = fs::file_size(files().folder / fileName(state));
  state.SetLabel(std::string(fileName(state)) + ", " + std::to_string(size) + " bytes");
}

void BM_LoadPicture(benchmark::State& state) {
  const fs::path folder = files().folder;
  const char* name = fileName(state);
  for (auto _ : state) {
    // Each iteration opens and reads the file as well as decoding it, unlike BM_DecodeBitmap.
    scene::Picture p = scene::loadPicture(folder, name);
    benchmark::DoNotOptimize(p.pixels.data());
  }
  setLabel(state);
}

// Decoding alone, from bytes already in memory.
void BM_DecodeBitmap(benchmark::State& state) {
  const fs::path path = files().folder / fileName(state);
  const std::vector<std::uint8_t> bytes = scene::readWholeFile(path, path);
  for (auto _ : state) {
    scene::Bitmap b = scene::decodeBitmap(bytes);
    benchmark::DoNotOptimize(b.picture.pixels.data());
  }
  setLabel(state);
}

// SDL keeps the file's own format (8-bit indexed, 24-bit BGR), so it does
// less than we do; the converted variant gives 32-bit pixels like ours.
void BM_SDL_LoadBMP(benchmark::State& state) {
  const std::string path = (files().folder / fileName(state)).string();
  // The second argument turns on conversion to 32-bit XRGB after loading.
  const bool convert = state.range(1) != 0;
  for (auto _ : state) {
    SDL_Surface* s = SDL_LoadBMP(path.c_str());
    if (s == nullptr) {
      // After SkipWithError the loop has to be left, hence the break.
      state.SkipWithError(SDL_GetError());
      break;
    }
    if (convert) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_XRGB8888, 0);
      benchmark::DoNotOptimize(c->pixels);
      SDL_FreeSurface(c);
    }
    benchmark::DoNotOptimize(s->pixels);
    SDL_FreeSurface(s);
  }
  setLabel(state);
}

void BM_stbi_load(benchmark::State& state) {
  const std::string path = (files().folder / fileName(state)).string();
  for (auto _ : state) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file's format, which brings
    // it close to our 32-bit output.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
      state.SkipWithError(stbi_failure_reason());  // stb_image reads no RLE
      break;
    }
    benchmark::DoNotOptimize(pixels);
    stbi_image_free(pixels);
  }
  setLabel(state);
}

BENCHMARK(BM_LoadPicture)->Arg(24)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeBitmap)->Arg(24)->Arg(8)->Unit(benchmark::kMicrosecond);
// Each file is timed both as SDL loads it and with the conversion step.
BENCHMARK(BM_SDL_LoadBMP)
    ->Args({24, 0})
    ->Args({8, 0})
    ->Args({24, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_stbi_load)->Arg(24)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
