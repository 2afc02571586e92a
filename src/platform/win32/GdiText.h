// Text with GDI: a face name and a character height (the em) become a font
// (CreateFont with a negative height), and a caption becomes its coverage
// mask, drawn grey-scale anti-aliased, as wide as the text and one line high.
// The font is asked for with its family too (a serif for "Times New Roman",
// a sans for the rest), so that Windows picks a face of that kind where the
// named one is missing. Where GDI has no font at all, the built-in face
// stands in, in the same cells.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "scene/Text.h"

namespace platform::win32 {

class GdiText final : public scene::TextRasteriser {
 public:
  GdiText();
  ~GdiText() override;
  GdiText(const GdiText&) = delete;
  GdiText& operator=(const GdiText&) = delete;

  scene::TextImage render(std::string_view text, const scene::Font& font) const override;
  int widthOf(std::string_view text, const scene::Font& font) const override;

  // The face GDI draws `font` in; empty when the built-in face stands in.
  std::string faceFor(const scene::Font& font) const;

 private:
  HFONT open(const scene::Font& font) const;

  HDC dc_;  // a memory DC the captions are drawn on
  mutable std::map<std::pair<std::string, int>, HFONT> fonts_;  // null: built-in
  mutable std::map<std::tuple<std::string, int, std::string>, scene::TextImage> images_;
};

}  // namespace platform::win32
