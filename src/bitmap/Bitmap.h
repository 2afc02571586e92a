// The bitmap reader: turns the bytes of a .bmp file into a picture with its
// key colour, or into the error the game shows for a bad file.
#pragma once

#include <cstdint>
#include <span>

#include "bitmap/Picture.h"

namespace scene {

// What a file decoded to, with what a picture maker wants to know about it.
struct Bitmap {
  Picture picture;
  int bitsPerPixel = 0;           // 1, 4, 8, 16, 24 or 32; 0 for an empty (zero-byte) file
  std::uint32_t compression = 0;  // biCompression as stored (0 for the 12-byte header)
};

// biCompression values the reader knows.
inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;
inline constexpr std::uint32_t kBiBitfields = 3;
inline constexpr std::uint32_t kBiAlphaBitfields = 6;

// The largest picture the reader builds, in pixels (4096 x 4096, 64 MiB
// decoded): far past the game's 640 x 480 window, still a bound on what a
// hostile header can make us allocate. Anything bigger is "Bitmap image is not
// valid" before a byte is allocated.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 24;

// The most pixels a run-length picture may have per byte of its data. Plain
// runs cover at most 127.5 pixels a byte; this leaves room for pictures that
// skip large parts with deltas, while a few bytes cannot claim megapixels.
inline constexpr std::int64_t kMaxRlePixelsPerByte = 1024;

// Decodes a whole .bmp file's bytes. A zero-byte file is an empty picture.
// Throws scene::Error with the game's texts:
//  - "Stream read error": fewer than 14 bytes, or anything cut short (the
//    information header, the colour masks, the colour table, the pixel data,
//    a run-length code);
//  - "Bitmap image is not valid": no "BM", a plane count other than 1, and
//    every content that makes no sense (unknown header size, depth or
//    compression, width <= 0, height 0 or INT_MIN, more than
//    kMaxPicturePixels, or than kMaxRlePixelsPerByte per byte of run-length
//    data, colour indices past the table, run-length deltas that leave the
//    picture, run-length data stored top-down).
// Run-length pixels past the end of their row or above the top row are
// dropped, not refused: common encoders code each row's padding too.
// Every refusal also carries a reason for people (Error::reason()): the
// check that failed, with its numbers; places in the picture are counted
// from 0 at the top left, as the picture is shown.
Bitmap decodeBitmap(std::span<const std::uint8_t> bytes);

// The same picture decoded into `into`, in the storage it already has when
// that is large enough: a picture decoded again allocates nothing. On a throw
// `into` is half made; the caller decodes into it again or throws it away,
// and shows it never.
void decodeBitmapInto(std::span<const std::uint8_t> bytes, Picture& into);

}  // namespace scene
