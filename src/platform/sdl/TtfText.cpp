// Captions to coverage masks with SDL_ttf.
#include "platform/sdl/TtfText.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlHandles.h"
#include "scene/BuiltinFace.h"
#include "scene/Utf8.h"

namespace platform::sdl {

namespace {

// Enough for every caption of a game and its error boxes; more means captions
// keep changing, and starting again is as good as anything cleverer.
constexpr std::size_t kMaxCachedImages = 256;

}  // namespace

// This delegates with an empty `Notice`, so missing faces are never reported.
TtfText::TtfText() : TtfText(Notice()) {}

TtfText::TtfText(Notice notice, const std::filesystem::path& fontConfig)
    : notice_(std::move(notice)), files_(fontConfig) {
  if (TTF_Init() != 0) {
    throw SdlError("TTF_Init");
  }
}

// Cached images hold no fonts; each font is closed before `TTF_Quit` stops SDL_ttf.
TtfText::~TtfText() {
  images_.clear();
  fonts_.clear();  // every font is closed before SDL_ttf stops
  TTF_Quit();
}

const FontFile& TtfText::fontFile(std::string_view face) const {
  // When `files_.find` throws, nothing is stored here, so a later call looks the face up again.
  auto it = faces_.find(face);
  if (it == faces_.end()) {
    it = faces_.emplace(std::string(face), files_.find(face)).first;
  }
  return it->second;
}

TTF_Font* TtfText::open(const scene::Font& font) const {
  auto key = std::make_pair(font.face, font.heightPx);
  auto it = fonts_.find(key);
  // Both fonts and nulls are cached by (face, height). Another height of a face in `missingFaces_`
  // skips the lookup and gets null with no second notice.
  if (it == fonts_.end()) {
    FontHandle handle;
    if (!missingFaces_.contains(font.face)) {
      std::string missing;
      try {
        const std::string path = fontFile(font.face).path.string();
        handle.reset(TTF_OpenFont(path.c_str(), font.heightPx));
        if (!handle) {
          missing = "cannot open the font for \"" + font.face +
                    "\" (TTF_OpenFont: " + SDL_GetError() + ")";
        }
      } catch (const std::runtime_error&) {
        missing = "no font for \"" + font.face + "\"";
      }
      if (!missing.empty()) {
        missingFaces_.insert(font.face);
        if (notice_) {
          notice_(missing + "; using the built-in face");
        }
      }
    }
    // A null handle is stored as well, so the next call for this face and height returns null at
    // once.
    it = fonts_.emplace(std::move(key), std::move(handle)).first;
  }
  return it->second.get();
}

// The cache key holds the text itself; a hit returns a copy of the stored mask.
scene::TextImage TtfText::render(std::string_view text, const scene::Font& font) const {
  auto key = std::make_tuple(font.face, font.heightPx, std::string(text));
  if (auto it = images_.find(key); it != images_.end()) {
    return it->second;
  }
  TTF_Font* ttf = open(font);
  scene::TextImage image;
  if (ttf == nullptr) {
    image = scene::renderBuiltin(scene::utf8ForDrawing(text), font.heightPx);
  } else if (text.empty()) {
    // Nothing to draw: no width, one line high.
    image.height = TTF_FontHeight(ttf);
  } else {
    const std::string utf8 = scene::utf8ForDrawing(text);
    const SDL_Color ink{255, 255, 255, 255};
    SurfaceHandle surface(TTF_RenderUTF8_Blended(ttf, utf8.c_str(), ink));
    if (!surface) {
      throw SdlError("TTF_RenderUTF8_Blended");
    }
    // Blended text is ink in ARGB8888 whose alpha is the coverage.
    image.width = surface->w;
    image.height = surface->h;
    image.coverage.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
      for (int x = 0; x < image.width; ++x) {
        image.coverage[static_cast<std::size_t>(y) * image.width + x] =
            static_cast<std::uint8_t>(row[x] >> 24);
      }
    }
  }
  // When the cache holds 256 images it is emptied before the new one is added, so it never grows
  // beyond that.
  if (images_.size() >= kMaxCachedImages) {
    images_.clear();
  }
  images_.emplace(std::move(key), image);
  return image;
}

int TtfText::widthOf(std::string_view text, const scene::Font& font) const {
  // This uses the same fallback as `render`: the built-in face's width when the font is null.
  // Widths themselves are not cached, only the opened fonts.
  TTF_Font* ttf = open(font);
  const std::string utf8 = scene::utf8ForDrawing(text);
  if (ttf == nullptr) {
    return scene::builtinWidthPx(utf8, font.heightPx);
  }
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(ttf, utf8.c_str(), &width, &height) != 0) {
    throw SdlError("TTF_SizeUTF8");
  }
  return width;
}

}  // namespace platform::sdl
