// The program's title from its file name.
#include "scene/ProgramTitle.h"

#include <cstdint>
#include <optional>

#include "scene/Utf8.h"

namespace scene {

namespace {

// Capitals and their small letters, by range. Covered: ASCII, Latin-1
// Supplement, Latin Extended-A, Greek and Coptic, and Cyrillic with its
// Supplement (U+0400 to U+052F); anything else keeps its case. `step` 1 means
// every code point of the range is a capital `delta` away from its small
// letter; `step` 2 means capitals and small letters alternate, capital first.
struct CaseRange {
  char32_t first;
  char32_t last;
  int delta;
  int step;
};

// clang-format off
constexpr CaseRange kCapitals[] = {
    {0x0041, 0x005A,   32, 1},  // A-Z
    {0x00C0, 0x00D6,   32, 1},  // À-Ö
    {0x00D8, 0x00DE,   32, 1},  // Ø-Þ (× is no letter)
    {0x0100, 0x012F,    1, 2},  // Ā-į
    {0x0130, 0x0130, -199, 1},  // İ -> i
    {0x0132, 0x0137,    1, 2},  // Ĳ-ķ
    {0x0139, 0x0148,    1, 2},  // Ĺ-ň
    {0x014A, 0x0177,    1, 2},  // Ŋ-ŷ
    {0x0178, 0x0178, -121, 1},  // Ÿ -> ÿ
    {0x0179, 0x017E,    1, 2},  // Ź-ž
    {0x0370, 0x0373,    1, 2},  // Ͱ-ͳ
    {0x0376, 0x0377,    1, 2},  // Ͷ-ͷ
    {0x037F, 0x037F,  116, 1},  // Ϳ -> ϳ
    {0x0386, 0x0386,   38, 1},  // Ά -> ά
    {0x0388, 0x038A,   37, 1},  // Έ-Ί
    {0x038C, 0x038C,   64, 1},  // Ό -> ό
    {0x038E, 0x038F,   63, 1},  // Ύ-Ώ
    {0x0391, 0x03A1,   32, 1},  // Α-Ρ
    {0x03A3, 0x03AB,   32, 1},  // Σ-Ϋ
    {0x03CF, 0x03CF,    8, 1},  // Ϗ -> ϗ
    {0x03D8, 0x03EF,    1, 2},  // Ϙ-ϯ
    {0x03F4, 0x03F4,  -60, 1},  // ϴ -> θ
    {0x03F7, 0x03F8,    1, 2},  // Ϸ-ϸ
    {0x03F9, 0x03F9,   -7, 1},  // Ϲ -> ϲ
    {0x03FA, 0x03FB,    1, 2},  // Ϻ-ϻ
    {0x03FD, 0x03FF, -130, 1},  // Ͻ-Ͽ
    {0x0400, 0x040F,   80, 1},  // Ѐ-Џ
    {0x0410, 0x042F,   32, 1},  // А-Я
    {0x0460, 0x0481,    1, 2},  // Ѡ-ҁ
    {0x048A, 0x04BF,    1, 2},  // Ҋ-ҿ
    {0x04C0, 0x04C0,   15, 1},  // Ӏ -> ӏ
    {0x04C1, 0x04CE,    1, 2},  // Ӂ-ӎ
    {0x04D0, 0x052F,    1, 2},  // Ӑ-ԯ
};
// clang-format on

char32_t toLower(char32_t c) {
  for (const CaseRange& range : kCapitals) {
    if (c >= range.first && c <= range.last) {
      if ((c - range.first) % static_cast<char32_t>(range.step) != 0) {
        return c;  // already the small letter of a pair
      }
      return static_cast<char32_t>(static_cast<std::int32_t>(c) + range.delta);
    }
  }
  return c;
}

}  // namespace

std::string programTitle(std::string_view programPath) {
#ifdef _WIN32
  constexpr std::string_view kSeparators = "/\\:";  // C:\Games\roofjump.exe
#else
  constexpr std::string_view kSeparators = "/";
#endif
  if (auto slash = programPath.find_last_of(kSeparators); slash != std::string_view::npos) {
    programPath.remove_prefix(slash + 1);
  }
  if (auto dot = programPath.find('.'); dot != std::string_view::npos) {
    programPath = programPath.substr(0, dot);
  }
  // The first character stays as it is; a byte that is no part of a
  // well-formed character is a character of its own and passes unchanged.
  std::string title;
  title.reserve(programPath.size());
  bool first = true;
  while (!programPath.empty()) {
    const std::optional<Utf8Char> next = decodeUtf8(programPath, 0);
    const std::size_t length = next ? next->length : 1;
    if (next && !first) {
      appendUtf8(title, toLower(next->codePoint));
    } else {
      title.append(programPath.substr(0, length));
    }
    programPath.remove_prefix(length);
    first = false;
  }
  return title;
}

}  // namespace scene
