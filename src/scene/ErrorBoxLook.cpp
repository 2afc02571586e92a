// The error box's look: icon, message, count, OK button.
#include "scene/ErrorBoxLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "scene/ErrorBoxes.h"

namespace scene {

const Font ErrorBoxLook::kFont{"sans-serif", 13};

namespace {

constexpr int kMargin = 20;
constexpr int kIconSize = 32;
constexpr int kGap = 12;
constexpr int kWrapWidthPx = 480;
constexpr int kFooterHeight = 44;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kMinWidth = 220;
constexpr int kCascadePx = 18;
constexpr int kNoteGap = 6;  // between the message and the count of repeats

constexpr Colour kPaper = rgb(255, 255, 255);
constexpr Colour kFooter = rgb(240, 240, 240);
constexpr Colour kInk = rgb(0, 0, 0);
constexpr Colour kButtonFace = rgb(225, 225, 225);
constexpr Colour kButtonPressed = rgb(204, 228, 247);
constexpr Colour kButtonBorder = rgb(0, 120, 215);
constexpr Colour kErrorRed = rgb(232, 17, 35);

using IconMask = std::array<std::uint8_t, kIconSize * kIconSize>;

// Distance from (px, py) to the segment from a to b: t is the projection onto the line as a
// fraction of the segment, clamped to 0..1 so points past either end measure to that end.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax;
  const double dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// A one-pixel outline inside r: the top and bottom rows, then the left and right columns, so the
// corners are filled twice.
void frameRect(Framebuffer& frame, Rect r, Colour colour) {
  frame.fillRect({r.left, r.top, r.width, 1}, colour);
  frame.fillRect({r.left, r.bottom() - 1, r.width, 1}, colour);
  frame.fillRect({r.left, r.top, 1, r.height}, colour);
  frame.fillRect({r.right() - 1, r.top, 1, r.height}, colour);
}

}  // namespace

// The error icon: a red disc with a white cross, as two coverage masks drawn
// with 4 x 4 samples a pixel for smooth edges.
struct ErrorBoxLook::Icon {
  IconMask disc{};
  IconMask cross{};

  Icon() {
    // Radius 15.5 leaves half a pixel at the icon's edge; the cross's strokes run along the
    // diagonals 6.5 pixels each way from the centre and are 3.4 pixels wide.
    constexpr double kCentre = kIconSize / 2.0;
    constexpr double kRadius = kIconSize / 2.0 - 0.5;
    constexpr double kArm = 6.5;
    constexpr double kHalfStroke = 1.7;
    for (int y = 0; y < kIconSize; ++y) {
      for (int x = 0; x < kIconSize; ++x) {
        int inDisc = 0;
        int inCross = 0;
        for (int sy = 0; sy < 4; ++sy) {
          for (int sx = 0; sx < 4; ++sx) {
            // Each pixel is sampled at the centres of its 4 x 4 sub-cells, e.g. x = 0 gives px
            // 0.125, 0.375, 0.625 and 0.875.
            const double px = x + (sx + 0.5) / 4.0;
            const double py = y + (sy + 0.5) / 4.0;
            inDisc += std::hypot(px - kCentre, py - kCentre) <= kRadius ? 1 : 0;
            const double d1 = distanceToSegment(px, py, kCentre - kArm, kCentre - kArm,
                                                kCentre + kArm, kCentre + kArm);
            const double d2 = distanceToSegment(px, py, kCentre + kArm, kCentre - kArm,
                                                kCentre - kArm, kCentre + kArm);
            inCross += std::min(d1, d2) <= kHalfStroke ? 1 : 0;
          }
        }
        const auto i = static_cast<std::size_t>(y * kIconSize + x);
        // The count of 16 samples becomes 0..255 coverage: 16 inside gives 255, 8 gives 127.
        disc[i] = static_cast<std::uint8_t>(inDisc * 255 / 16);
        cross[i] = static_cast<std::uint8_t>(inCross * 255 / 16);
      }
    }
  }
};

// The text drawn and the size it needs.
struct ErrorBoxLook::Lines {
  TextImage lines;
  TextImage note;  // the count of repeats, once there are some
  Size size;
};

ErrorBoxLook::ErrorBoxLook(const TextRasteriser& text)
    : text_(text), icon_(std::make_unique<Icon>()) {}

ErrorBoxLook::~ErrorBoxLook() = default;

int ErrorBoxLook::cascade(std::size_t boxesOpen) const {
  // Boxes open modulo eight, times 18 pixels: with 0 open the new box is not shifted, with 3 it
  // moves 54 down and right, and with 8 it is back at 0.
  return static_cast<int>(boxesOpen % 8) * kCascadePx;
}

ErrorBoxLook::Lines ErrorBoxLook::layOut(std::string_view message, std::size_t count) const {
  Lines layout{renderWrapped(text_, message, kFont, kWrapWidthPx), {}, {}};
  int textWidth = layout.lines.width;
  int textHeight = layout.lines.height;
  // The repeat note is laid out only from the second occurrence on; it widens the text column when
  // longer and adds a gap and its own height below the message.
  if (count > 1) {
    layout.note = text_.render(errorBoxRepeatNote(count), kFont);
    textWidth = std::max(textWidth, layout.note.width);
    textHeight += kNoteGap + layout.note.height;
  }
  // Width is 84 pixels of margins, icon and gap plus the text, at least 220: text 100 wide gives
  // 184, raised to 220.
  layout.size.width = std::max(kMinWidth, kMargin + kIconSize + kGap + textWidth + kMargin);
  layout.size.height = kMargin + std::max(kIconSize, textHeight) + kMargin + kFooterHeight;
  return layout;
}

ErrorBoxLook::Size ErrorBoxLook::sizeFor(std::string_view message, std::size_t count) const {
  return layOut(message, count).size;
}

Rect ErrorBoxLook::draw(Framebuffer& frame, std::string_view message, std::size_t count,
                        bool pressing) const {
  const Lines layout = layOut(message, count);
  const int width = frame.width();
  const int height = frame.height();
  // Paper and footer follow the frame's own size, not the layout's, so a frame larger than this
  // message needs is still filled to its edges.
  frame.fillRect({0, 0, width, height - kFooterHeight}, kPaper);
  frame.fillRect({0, height - kFooterHeight, width, kFooterHeight}, kFooter);
  frame.drawMask(icon_->disc.data(), kIconSize, kIconSize, kMargin, kMargin, kErrorRed);
  frame.drawMask(icon_->cross.data(), kIconSize, kIconSize, kMargin, kMargin, kPaper);
  // The message, beside the icon and level with it when it is one line; the
  // count of repeats on a line of its own under it.
  const int textLeft = kMargin + kIconSize + kGap;
  // Text shorter than the icon is centred on it, e.g. 16 high starts at 20 + 8 = 28; taller text
  // starts level with the icon's top.
  const int textTop = kMargin + std::max(0, (kIconSize - layout.lines.height) / 2);
  frame.drawMask(layout.lines.coverage.data(), layout.lines.width, layout.lines.height, textLeft,
                 textTop, kInk);
  if (count > 1) {
    frame.drawMask(layout.note.coverage.data(), layout.note.width, layout.note.height, textLeft,
                   textTop + layout.lines.height + kNoteGap, kInk);
  }
  // The OK button sits 20 pixels from the right edge and is centred in the footer, (44 - 26) / 2 =
  // 9 pixels below its top.
  const Rect ok{width - kMargin - kButtonWidth,
                height - kFooterHeight + (kFooterHeight - kButtonHeight) / 2, kButtonWidth,
                kButtonHeight};
  drawButton(frame, ok, pressing);
  // The button's rectangle goes back to the caller, which keeps it for hit tests and for redrawing
  // the button alone.
  return ok;
}

void ErrorBoxLook::drawButton(Framebuffer& frame, Rect ok, bool pressing) const {
  frame.fillRect(ok, pressing ? kButtonPressed : kButtonFace);
  frameRect(frame, ok, kButtonBorder);
  const TextImage label = text_.render("OK", kFont);
  frame.drawMask(label.coverage.data(), label.width, label.height,
                 ok.left + (ok.width - label.width) / 2, ok.top + (ok.height - label.height) / 2,
                 kInk);
}

}  // namespace scene
