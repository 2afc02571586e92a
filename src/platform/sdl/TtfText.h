// Text with SDL_ttf: a face name becomes a font file through fontconfig, a
// character height in pixels is the font's em (TTF_OpenFont(path, heightPx)),
// and a caption becomes its coverage mask, as wide as the text and one line
// high. Fonts stay open and recent captions are kept, since a frame draws the
// same few captions again and again.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/sdl/FontFiles.h"
#include "scene/Text.h"

namespace platform::sdl {

class TtfText final : public scene::TextRasteriser {
 public:
  TtfText();  // throws SdlError when SDL_ttf cannot start
  ~TtfText() override;
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  // One line. Throws SdlError when the font cannot be opened or drawn.
  scene::TextImage render(std::string_view text, const scene::Font& font) const override;
  // Several lines, broken at blanks to stay within `wrapWidthPx` where the
  // words allow: for the error boxes.
  scene::TextImage renderWrapped(std::string_view text, const scene::Font& font,
                                 int wrapWidthPx) const;

  // The file a face resolves to (cached like the fonts).
  const FontFile& fontFile(std::string_view face) const;

 private:
  struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;

  TTF_Font* open(const scene::Font& font) const;
  scene::TextImage draw(std::string_view text, const scene::Font& font, int wrapWidthPx) const;

  FontFiles files_;
  mutable std::map<std::string, FontFile, std::less<>> faces_;
  mutable std::map<std::pair<std::string, int>, FontHandle> fonts_;
  // (face, height, wrap width, text) -> mask; dropped wholesale when it grows.
  mutable std::map<std::tuple<std::string, int, int, std::string>, scene::TextImage> images_;
};

}  // namespace platform::sdl
