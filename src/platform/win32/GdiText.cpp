// Captions to coverage masks with GDI.
#include "platform/win32/GdiText.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/Wide.h"
#include "scene/BuiltinFace.h"
#include "scene/Utf8.h"

namespace platform::win32 {

namespace {

// Enough for every caption of a game and its error boxes.
constexpr std::size_t kMaxCachedImages = 256;

// Only these two names ask for a serif family; every other face asks for a sans.
bool isSerif(std::string_view face) {
  return face == "Times New Roman" || face == "serif";
}

}  // namespace

// One memory DC serves every measure and drawing. Each call selects its font or bitmap and puts
// the old one back before returning.
GdiText::GdiText() : dc_(CreateCompatibleDC(nullptr)) {}

GdiText::~GdiText() {
  // Null entries stand for the built-in face and have nothing to delete.
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) {
      DeleteObject(font);
    }
  }
  DeleteDC(dc_);
}

HFONT GdiText::open(const scene::Font& font) const {
  // Fonts are cached by face and height. A failed font is cached as null too, so it is not asked
  // for again.
  auto key = std::make_pair(font.face, font.heightPx);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    return it->second;
  }
  const bool serif = isSerif(font.face);
  // "sans-serif" is a kind, not a face: the system's own sans.
  const std::wstring face = font.face == "sans-serif" ? L"" : wide(font.face);
  LOGFONTW wanted{};
  wanted.lfHeight = -font.heightPx;  // the em, not the cell
  wanted.lfWeight = FW_NORMAL;
  wanted.lfCharSet = DEFAULT_CHARSET;
  wanted.lfOutPrecision = OUT_TT_PRECIS;
  wanted.lfQuality = ANTIALIASED_QUALITY;
  wanted.lfPitchAndFamily = static_cast<BYTE>(VARIABLE_PITCH | (serif ? FF_ROMAN : FF_SWISS));
  // The copy stops one short of the array, and the zero-initialised struct keeps the last unit as
  // the terminator.
  std::wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  HFONT handle = CreateFontIndirectW(&wanted);
  if (handle != nullptr) {
    // No face at all behind it: GDI has nothing to draw with.
    const HGDIOBJ old = SelectObject(dc_, handle);
    wchar_t chosen[LF_FACESIZE] = {};
    TEXTMETRICW metrics{};
    const bool usable = GetTextFaceW(dc_, LF_FACESIZE, chosen) > 0 &&
                        GetTextMetricsW(dc_, &metrics) != 0 && metrics.tmHeight > 0;
    SelectObject(dc_, old);
    if (!usable) {
      DeleteObject(handle);
      handle = nullptr;
    }
  }
  fonts_.emplace(std::move(key), handle);
  return handle;
}

std::string GdiText::faceFor(const scene::Font& font) const {
  HFONT handle = open(font);
  if (handle == nullptr) {
    return {};
  }
  const HGDIOBJ old = SelectObject(dc_, handle);
  wchar_t chosen[LF_FACESIZE] = {};
  const int length = GetTextFaceW(dc_, LF_FACESIZE, chosen);
  SelectObject(dc_, old);
  // GetTextFaceW counts the terminating null. length - 1 drops it, and 0 stays 0.
  return utf8(std::wstring_view(chosen, static_cast<std::size_t>(std::max(0, length - 1))));
}

int GdiText::widthOf(std::string_view text, const scene::Font& font) const {
  HFONT handle = open(font);
  const std::string drawn = scene::utf8ForDrawing(text);
  if (handle == nullptr) {
    // Without a GDI font, the width comes from the built-in face at the same height, as render
    // draws it.
    return scene::builtinWidthPx(drawn, font.heightPx);
  }
  const std::wstring line = wide(drawn);
  const HGDIOBJ old = SelectObject(dc_, handle);
  SIZE size{};
  GetTextExtentPoint32W(dc_, line.c_str(), static_cast<int>(line.size()), &size);
  SelectObject(dc_, old);
  return static_cast<int>(size.cx);
}

scene::TextImage GdiText::render(std::string_view text, const scene::Font& font) const {
  // Images are cached by face, height and the text as given, before utf8ForDrawing. A hit returns
  // a copy of the cached image.
  auto key = std::make_tuple(font.face, font.heightPx, std::string(text));
  if (auto it = images_.find(key); it != images_.end()) {
    return it->second;
  }
  HFONT handle = open(font);
  const std::string drawn = scene::utf8ForDrawing(text);
  scene::TextImage image;
  if (handle == nullptr) {
    image = scene::renderBuiltin(drawn, font.heightPx);
  } else {
    const std::wstring line = wide(drawn);
    const HGDIOBJ oldFont = SelectObject(dc_, handle);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    SIZE size{};
    GetTextExtentPoint32W(dc_, line.c_str(), static_cast<int>(line.size()), &size);
    image.width = static_cast<int>(size.cx);
    // The height is the font's cell (tmHeight), not the em asked for, so the image holds the whole
    // line, ascent and descent.
    image.height = static_cast<int>(metrics.tmHeight);
    // Empty text has zero width. It gets no bitmap, leaving the coverage empty with the line's
    // height.
    if (image.width > 0) {
      // White on black in a 32-bit top-down DIB: any channel is the coverage.
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof(info.bmiHeader);
      info.bmiHeader.biWidth = image.width;
      info.bmiHeader.biHeight = -image.height;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      void* bits = nullptr;
      HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      if (bitmap != nullptr && bits != nullptr) {
        const HGDIOBJ oldBitmap = SelectObject(dc_, bitmap);
        const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
        std::memset(bits, 0, pixels * 4);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(255, 255, 255));
        TextOutW(dc_, 0, 0, line.c_str(), static_cast<int>(line.size()));
        GdiFlush();
        const auto* argb = static_cast<const std::uint32_t*>(bits);
        image.coverage.resize(pixels);
        for (std::size_t i = 0; i < pixels; ++i) {
          // The text is drawn white on black, so every colour channel carries the same coverage;
          // green is read.
          image.coverage[i] = static_cast<std::uint8_t>((argb[i] >> 8) & 0xFF);  // green
        }
        SelectObject(dc_, oldBitmap);
      } else {
        image.width = 0;  // no memory for the picture: the caption stays blank
      }
      if (bitmap != nullptr) {
        DeleteObject(bitmap);
      }
    }
    SelectObject(dc_, oldFont);
  }
  // At 256 entries the whole cache is dropped, not just the oldest entry, and refills from the
  // next caption.
  if (images_.size() >= kMaxCachedImages) {
    images_.clear();
  }
  images_.emplace(std::move(key), image);
  return image;
}

}  // namespace platform::win32
