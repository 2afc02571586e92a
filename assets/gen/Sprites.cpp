// The hero's sprites and the icon: hard-edged, on a magenta key colour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Hero.h"
#include "Pictures.h"

namespace assetgen {

Image bodySprite(int widthPx, int heightPx, Point offset) {
  Canvas c(widthPx, heightPx, 1, kKeyMagenta);
  c.setTransform(Affine::translate(offset.x, offset.y));
  drawBody(c, BodyPose{});
  return c.finish();
}

Image legSprite(int step, int widthPx, int heightPx, double scale) {
  Canvas c(widthPx, heightPx, 1, kKeyMagenta);
  // Keep the sole on the bottom row whatever the scale.
  c.setTransform(Affine::translate(0, heightPx - 65 * scale).after(Affine::scaling(scale, scale)));
  drawLeg(c, step == 1 ? legPoseStep1() : legPoseStep2());
  return c.finish();
}

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::uint32_t kStarEdge = 0x5A0A12;
constexpr std::uint32_t kStarFace = 0xE0202A;
constexpr std::uint32_t kStarLit = 0xFF5A4E;
constexpr double kStarEdgeWidth = 2;

// The star on a 32 x 32 grid: its outline, and the lit side of each ray.
struct StarShape {
  std::vector<Point> outline;
  std::vector<std::vector<Point>> litFacets;
};

StarShape starShape() {
  StarShape shape;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? 15.5 : 6.3;
    const double a = -kPi / 2 + i * kPi / 5;
    shape.outline.push_back({16 + r * std::cos(a), 17 + r * std::sin(a)});
  }
  for (int i = 0; i < 10; i += 2) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double an = a - kPi / 5;
    shape.litFacets.push_back({{16, 17},
                               {16 + 14 * std::cos(a), 17 + 14 * std::sin(a)},
                               {16 + 5.5 * std::cos(an), 17 + 5.5 * std::sin(an)}});
  }
  return shape;
}

// The canvas's transform sets the star's size.
void drawStar(Canvas& c) {
  const StarShape star = starShape();
  c.polyline(star.outline, kStarEdgeWidth, hex(kStarEdge), true);
  c.fillPolygon(star.outline, hex(kStarFace));
  for (const auto& facet : star.litFacets) {
    c.fillPolygon(facet, hex(kStarLit));
  }
}

std::string svgPoints(const std::vector<Point>& points) {
  std::string text;
  char number[32];
  for (const Point& p : points) {
    std::snprintf(number, sizeof number, "%s%.3f,%.3f", text.empty() ? "" : " ", p.x, p.y);
    text += number;
  }
  return text;
}

std::string svgColour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb));
  return text;
}

}  // namespace

Image starIcon() {
  Canvas c(32, 32, 1, kKeyMagenta);
  drawStar(c);
  return c.finish();
}

std::string starIconSvg() {
  // Painted in the raster's order: the edge, the face over its inner half,
  // then the lit facets. Round joins, as the raster's strokes have round ends.
  const StarShape star = starShape();
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
      "viewBox=\"0 0 32 32\">\n";
  svg += "  <polygon points=\"" + svgPoints(star.outline) + "\" fill=\"none\" stroke=\"" +
         svgColour(kStarEdge) + "\" stroke-width=\"" + std::to_string(int(kStarEdgeWidth)) +
         "\" stroke-linejoin=\"round\"/>\n";
  svg += "  <polygon points=\"" + svgPoints(star.outline) + "\" fill=\"" + svgColour(kStarFace) +
         "\"/>\n";
  for (const auto& facet : star.litFacets) {
    svg +=
        "  <polygon points=\"" + svgPoints(facet) + "\" fill=\"" + svgColour(kStarLit) + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

RgbaImage starIconRgba(int sizePx) {
  // Drawn smooth twice, on black and on white: where the two differ the
  // background shows through, and by how much gives the coverage.
  auto drawOn = [sizePx](Rgb background) {
    Canvas c(sizePx, sizePx, 4, background);
    const double scale = sizePx / 32.0;
    c.setTransform(Affine::scaling(scale, scale));
    drawStar(c);
    return c.finish();
  };
  const Image onBlack = drawOn(hex(0x000000));
  const Image onWhite = drawOn(hex(0xFFFFFF));
  RgbaImage icon{sizePx, sizePx, {}};
  icon.rgba.reserve(onBlack.pixels.size() * 4);
  for (std::size_t i = 0; i < onBlack.pixels.size(); ++i) {
    const Rgb8 b = onBlack.pixels[i];
    const Rgb8 w = onWhite.pixels[i];
    const int seen = (w.r - b.r) + (w.g - b.g) + (w.b - b.b);
    const int alpha = std::clamp(255 - (seen + 1) / 3, 0, 255);
    auto unblend = [alpha](std::uint8_t v) {
      return static_cast<std::uint8_t>(alpha == 0 ? 0
                                                  : std::min(255, (v * 255 + alpha / 2) / alpha));
    };
    icon.rgba.insert(icon.rgba.end(),
                     {unblend(b.r), unblend(b.g), unblend(b.b), static_cast<std::uint8_t>(alpha)});
  }
  return icon;
}

RgbaImage starIconMaskable(int sizePx, Rgb background) {
  // A launcher may cut the icon to any shape inside a circle of 80 % of its
  // width: the star stays within that, on the page's own colour to the edges.
  Canvas c(sizePx, sizePx, 4, background);
  const double scale = sizePx * 0.62 / 32.0;
  const double margin = (sizePx - 32.0 * scale) / 2;
  c.setTransform(Affine::translate(margin, margin).after(Affine::scaling(scale, scale)));
  drawStar(c);
  const Image drawn = c.finish();
  RgbaImage icon{sizePx, sizePx, {}};
  icon.rgba.reserve(drawn.pixels.size() * 4);
  for (const Rgb8 p : drawn.pixels) {
    icon.rgba.insert(icon.rgba.end(), {p.r, p.g, p.b, 255});
  }
  return icon;
}

}  // namespace assetgen
