// Word wrapping with balanced last lines.
#include "scene/TextWrap.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "scene/Text.h"

namespace scene {

namespace {

// A word, or a piece of a word too wide for a line; pieces of one word join
// without a blank.
struct Token {
  std::string text;
  bool afterBlank = true;
};
using Tokens = std::vector<Token>;

std::string joined(Tokens::const_iterator first, Tokens::const_iterator last) {
  std::string line;
  for (auto it = first; it != last; ++it) {
    if (it != first && it->afterBlank) {
      line += ' ';
    }
    line += it->text;
  }
  return line;
}

// A word as one token, or when it is wider than a line, as the longest runs
// of its pieces ended by a folder separator ('/', or Windows' '\\') that fit.
void addWord(Tokens& tokens, std::string_view word, int maxWidthPx, const MeasureText& measure) {
  if (measure(word) <= maxWidthPx) {
    tokens.push_back({std::string(word), true});
    return;
  }
  std::string chunk;
  bool afterBlank = true;
  std::size_t start = 0;
  while (start < word.size()) {
    const std::size_t slash = word.find_first_of("/\\", start);
    const std::size_t end = slash == std::string_view::npos ? word.size() : slash + 1;
    const std::string_view piece = word.substr(start, end - start);
    if (!chunk.empty() && measure(chunk + std::string(piece)) > maxWidthPx) {
      tokens.push_back({std::move(chunk), afterBlank});
      chunk.clear();
      afterBlank = false;
    }
    chunk += piece;
    start = end;
  }
  tokens.push_back({std::move(chunk), afterBlank});
}

Tokens tokensOf(std::string_view paragraph, int maxWidthPx, const MeasureText& measure) {
  Tokens tokens;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    const std::size_t start = paragraph.find_first_not_of(' ', i);
    if (start == std::string_view::npos) {
      break;
    }
    const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
    addWord(tokens, paragraph.substr(start, end - start), maxWidthPx, measure);
    i = end;
  }
  return tokens;
}

// Two lines from the words of the last two, each line within the width
// unless it is one token: one that gives the last line company where any
// does, and of those the one whose wider line is the narrowest; between
// equals, the one with more below. The greedy split is among them, so this
// never does worse than it.
void balance(Tokens& upper, Tokens& lower, int maxWidthPx, const MeasureText& measure) {
  Tokens all = upper;
  all.insert(all.end(), lower.begin(), lower.end());
  std::size_t best = upper.size();
  std::pair<bool, int> bestCost{true, std::numeric_limits<int>::max()};
  for (std::size_t split = 1; split < all.size(); ++split) {
    const auto middle = all.begin() + static_cast<std::ptrdiff_t>(split);
    const int top = measure(joined(all.begin(), middle));
    const int bottom = measure(joined(middle, all.end()));
    const bool alone = split + 1 == all.size();
    const bool fits = (top <= maxWidthPx || split == 1) && (bottom <= maxWidthPx || alone);
    const std::pair<bool, int> cost{alone, std::max(top, bottom)};
    if (fits && cost < bestCost) {
      best = split;
      bestCost = cost;
    }
  }
  const auto middle = all.begin() + static_cast<std::ptrdiff_t>(best);
  upper.assign(all.begin(), middle);
  lower.assign(middle, all.end());
}

void wrapParagraph(std::string_view paragraph, int maxWidthPx, const MeasureText& measure,
                   std::vector<std::string>& out) {
  std::vector<Tokens> lines(1);
  for (Token& token : tokensOf(paragraph, maxWidthPx, measure)) {
    Tokens& line = lines.back();
    if (!line.empty()) {
      line.push_back(token);
      if (measure(joined(line.begin(), line.end())) <= maxWidthPx) {
        continue;
      }
      line.pop_back();
      lines.emplace_back();
    }
    lines.back().push_back(std::move(token));
  }
  if (lines.size() >= 2) {
    balance(lines[lines.size() - 2], lines.back(), maxWidthPx, measure);
  }
  for (const Tokens& line : lines) {
    out.push_back(joined(line.begin(), line.end()));
  }
}

}  // namespace

std::vector<std::string> wrapText(std::string_view text, int maxWidthPx,
                                  const MeasureText& measure) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    wrapParagraph(text.substr(start, end == std::string_view::npos ? end : end - start), maxWidthPx,
                  measure, lines);
    if (end == std::string_view::npos) {
      return lines;
    }
    start = end + 1;
  }
}

TextImage renderWrapped(const TextRasteriser& rasteriser, std::string_view text, const Font& font,
                        int wrapWidthPx) {
  const std::vector<std::string> lines = wrapText(
      text, wrapWidthPx,
      [&rasteriser, &font](std::string_view line) { return rasteriser.widthOf(line, font); });
  std::vector<TextImage> images;
  TextImage block;
  for (const std::string& line : lines) {
    images.push_back(rasteriser.render(line, font));
    block.width = std::max(block.width, images.back().width);
    block.height += images.back().height;
  }
  block.coverage.assign(static_cast<std::size_t>(block.width) * block.height, 0);
  int top = 0;
  for (const TextImage& image : images) {
    for (int y = 0; y < image.height; ++y) {
      std::copy_n(image.coverage.begin() + static_cast<std::ptrdiff_t>(y) * image.width,
                  image.width,
                  block.coverage.begin() + static_cast<std::ptrdiff_t>(top + y) * block.width);
    }
    top += image.height;
  }
  return block;
}

}  // namespace scene
