// libFuzzer target for the bitmap reader, the only code that reads bytes from
// outside. Every input must end in a picture that holds together or in one of
// the two texts a bad file shows, with a reason for people beside it; anything
// else (another exception, a refusal without a reason, a sanitizer report, a
// hang, runaway memory) is a finding. A picture decoded again into the
// storage of another must come out the same.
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

// Decodes into a larger picture of a colour no decode gives, which shows
// wherever the reader leaves a pixel of the old picture.
void checkDecodedInto(const scene::Picture& fresh, std::span<const std::uint8_t> bytes) {
  scene::Picture used;
  used.width = fresh.width + 1;
  used.height = fresh.height + 1;
  used.pixels.assign(static_cast<std::size_t>(used.width) * used.height, 0xFF000000u);
  scene::decodeBitmapInto(bytes, used);
  check(used.width == fresh.width && used.height == fresh.height);
  check(used.keyColour == fresh.keyColour && used.pixels == fresh.pixels);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const scene::Bitmap bitmap = scene::decodeBitmap(std::span(data, size));
    checkPicture(bitmap, size);
    checkDecodedInto(bitmap.picture, std::span(data, size));
  } catch (const scene::Error& e) {
    const std::string_view text = e.what();
    check(text == "Stream read error" || text == "Bitmap image is not valid");
    check(!e.reason().empty());
  }
  return 0;
}
