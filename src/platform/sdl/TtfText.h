// Text with SDL_ttf: a face name becomes a font file through fontconfig, a
// character height in pixels is the font's em (TTF_OpenFont(path, heightPx)),
// and a caption becomes its coverage mask, as wide as the text and one line
// high. Fonts stay open and recent captions are kept, since a frame draws the
// same few captions again and again.
//
// A face with no font (no fonts installed, no configuration, a file that will
// not open) never stops the game: the built-in face stands in for it, in the
// same cells, and the player is told once which face was missing.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/sdl/FontFiles.h"
#include "scene/Text.h"

namespace platform::sdl {

class TtfText final : public scene::TextRasteriser {
 public:
  // Told once for each face that has no font, as a sentence such as
  // `no font for "Times New Roman"; using the built-in face`.
  using Notice = std::function<void(const std::string&)>;

  // Throw SdlError when SDL_ttf cannot start. Faces are found with the
  // desktop's font configuration, or the one in `fontConfig` when one is
  // named. Without a `notice` nothing is told.
  TtfText();
  explicit TtfText(Notice notice, const std::filesystem::path& fontConfig = {});
  ~TtfText() override;
  TtfText(const TtfText&) = delete;
  TtfText& operator=(const TtfText&) = delete;

  // One line. Throws SdlError when the text cannot be drawn.
  scene::TextImage render(std::string_view text, const scene::Font& font) const override;
  int widthOf(std::string_view text, const scene::Font& font) const override;
  // The file a face resolves to (cached like the fonts). Throws
  // std::runtime_error when there is none.
  const FontFile& fontFile(std::string_view face) const;

 private:
  struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  using FontHandle = std::unique_ptr<TTF_Font, FontCloser>;

  // The font, or null when the built-in face stands in for it.
  TTF_Font* open(const scene::Font& font) const;

  Notice notice_;
  FontFiles files_;
  // Faces the built-in face stands in for; each was told once.
  mutable std::set<std::string, std::less<>> missingFaces_;
  mutable std::map<std::string, FontFile, std::less<>> faces_;
  // (face, height) -> font; null where the built-in face stands in.
  mutable std::map<std::pair<std::string, int>, FontHandle> fonts_;
  // (face, height, text) -> mask; dropped wholesale when it grows.
  mutable std::map<std::tuple<std::string, int, std::string>, scene::TextImage> images_;
};

}  // namespace platform::sdl
