// libFuzzer target for the bitmap reader, the only code that reads bytes from
// outside. Every input must end in a picture that holds together or in one of
// the two texts a bad file shows, with a reason for people beside it; anything
// else (another exception, a refusal without a reason, a sanitizer report, a
// hang, runaway memory) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "bitmap/Bitmap.h"
#include "bitmap/Error.h"

namespace {

void check(bool ok) {
  if (!ok) {
    std::abort();
  }
}

void checkPicture(const scene::Bitmap& bitmap, std::size_t fileBytes) {
  const scene::Picture& p = bitmap.picture;
  if (fileBytes == 0) {
    check(p.empty() && p.pixels.empty());
    return;
  }
  check(p.width > 0 && p.height > 0);
  check(static_cast<std::int64_t>(p.width) * p.height <= scene::kMaxPicturePixels);
  check(p.pixels.size() == static_cast<std::size_t>(p.width) * p.height);
  const scene::Colour white = scene::rgb(255, 255, 255);
  check(p.keyColour == (bitmap.bitsPerPixel == 1 ? white : p.at(0, p.height - 1)));
  for (scene::Colour c : p.pixels) {
    check((c & 0xFF000000u) == 0);  // nothing but 0x00RRGGBB
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    checkPicture(scene::decodeBitmap(std::span(data, size)), size);
  } catch (const scene::Error& e) {
    const std::string_view text = e.what();
    check(text == "Stream read error" || text == "Bitmap image is not valid");
    check(!e.reason().empty());
  }
  return 0;
}
