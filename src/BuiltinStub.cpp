// TEMPORARY: empty built-in pictures until the generated ones land.
#include "BuiltinPictures.h"
namespace builtin {
std::span<const std::uint8_t> streetBitmap() {
  return {};
}
std::span<const std::uint8_t> legBitmap1() {
  return {};
}
std::span<const std::uint8_t> legBitmap2() {
  return {};
}
std::span<const std::uint8_t> figureBitmap() {
  return {};
}
std::span<const std::uint8_t> iconBitmap() {
  return {};
}
}  // namespace builtin
