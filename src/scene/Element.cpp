// Element state, the clamping rules, and how each kind draws itself.
#include "scene/Element.h"

#include <algorithm>
#include <utility>

#include "bitmap/Bitmap.h"
#include "scene/Form.h"

namespace scene {

namespace {
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kWhite = rgb(255, 255, 255);
}  // namespace

Element::Element(Form& form, std::string name, int left, int top, bool visible)
    : form_(form), name_(std::move(name)), left_(left), top_(top), visible_(visible) {}

void Element::markChanged() {
  form_.markChanged(shows() ? kSeenChange : kUnseenChange);
}

void Element::markPictureChanged() {
  form_.markChanged(shows() ? kPictureSwap : kUnseenChange);
}

bool Element::reachesWindow() const {
  return left_ < form_.window().clientWidth && top_ < form_.window().clientHeight;
}

bool Element::boxReachesWindow(int width, int height) const {
  return !Rect{left_, top_, width, height}
              .intersect({0, 0, form_.window().clientWidth, form_.window().clientHeight})
              .empty();
}

void Element::setLeft(int left) {
  if (left != left_) {
    // A move into the window or out of it shows as well as one within it.
    const bool showed = shows();
    left_ = left;
    form_.markChanged(showed || shows() ? kSeenChange : kUnseenChange);
  }
}

void Element::setTop(int top) {
  if (top != top_) {
    const bool showed = shows();
    top_ = top;
    form_.markChanged(showed || shows() ? kSeenChange : kUnseenChange);
  }
}

void Element::setVisible(bool visible) {
  if (visible != visible_) {
    visible_ = visible;
    form_.markChanged(reachesWindow() ? kSeenChange : kUnseenChange);
  }
}

PictureElement::PictureElement(Form& form, std::string name, Rect box, bool visible)
    : Element(form, std::move(name), box.left, box.top, visible),
      width_(box.width),
      height_(box.height) {}

void PictureElement::setTransparent(bool transparent) {
  transparent_ = transparent;
  markChanged();
}

const Picture& PictureElement::picture() const {
  if (!builtin_.empty()) {
    decodeBitmapInto(builtin_, picture_);
    builtin_ = {};
  }
  return picture_;
}

void PictureElement::loadPicture(std::string_view fileName) {
  // Into the storage of the picture shown before this one: a failed load
  // leaves the shown picture whole (a built-in one still to be decoded), and
  // a load the size of the last two allocates nothing.
  form().pictureReader().load(form().folder(), fileName, spare_);
  std::swap(picture_, spare_);
  builtin_ = {};
  markPictureChanged();
}

void PictureElement::setPicture(Picture picture) {
  picture_ = std::move(picture);
  builtin_ = {};
  markPictureChanged();
}

void PictureElement::setBuiltinPicture(std::span<const std::uint8_t> bitmap) {
  picture_ = Picture{};
  builtin_ = bitmap;
  markPictureChanged();
}

void PictureElement::draw(Framebuffer& frame, const TextRasteriser& /*text*/) const {
  if (!visible() || picture().empty()) {
    return;
  }
  frame.drawPicture(picture(), left(), top(), Rect{left(), top(), width_, height_}, transparent_);
}

Rect PictureElement::opaqueArea() const {
  if (!visible() || picture().empty() || transparent_) {
    return {};
  }
  return Rect{left(), top(), std::min(width_, picture().width),
              std::min(height_, picture().height)};
}

TextLabel::TextLabel(Form& form, std::string name, int left, int top, std::string caption,
                     Font font, Colour textColour, Colour background, bool visible)
    : Element(form, std::move(name), left, top, visible),
      caption_(std::move(caption)),
      font_(std::move(font)),
      textColour_(textColour),
      background_(background) {}

void TextLabel::setCaption(std::string caption) {
  if (caption != caption_) {
    caption_ = std::move(caption);
    markChanged();
  }
}

void TextLabel::draw(Framebuffer& frame, const TextRasteriser& text) const {
  // A label grows right and down from its corner: one that starts beyond the
  // window's right or bottom edge (the game's state holders) never reaches a
  // pixel, and its text need not be laid out on every frame.
  if (!visible() || left() >= frame.width() || top() >= frame.height()) {
    return;
  }
  const TextImage image = text.render(caption_, font_);
  frame.fillRect(Rect{left(), top(), image.width, image.height}, background_);
  frame.drawMask(image.coverage.data(), image.width, image.height, left(), top(), textColour_);
}

BarGauge::BarGauge(Form& form, std::string name, Rect box, bool visible)
    : Element(form, std::move(name), box.left, box.top, visible),
      width_(box.width),
      height_(box.height) {}

void BarGauge::setValue(int value) {
  value = std::clamp(value, kMin, kMax);
  if (value != value_) {
    value_ = value;
    markChanged();
  }
}

void BarGauge::draw(Framebuffer& frame, const TextRasteriser& /*text*/) const {
  if (!visible()) {
    return;
  }
  const Rect box{left(), top(), width_, height_};
  const Rect inside{box.left + 1, box.top + 1, width_ - 2, height_ - 2};
  frame.fillRect(box, kBlack);
  frame.fillRect(inside, kWhite);
  // The bar is one pixel short of the meter's width scaled to the value, so it
  // shows nothing at 0 and 1 and fills the inside exactly at 100.
  const int bar = (inside.width + 1) * value_ / kMax - 1;
  if (bar > 0) {
    frame.fillRect(Rect{inside.left, inside.top, bar, inside.height}, kBlack);
  }
}

ProgressBar::ProgressBar(Form& form, std::string name, Rect box, int min, int max)
    : Element(form, std::move(name), box.left, box.top, true),
      width_(box.width),
      height_(box.height),
      min_(min),
      max_(max),
      position_(min) {}

void ProgressBar::setPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position != position_) {
    position_ = position;
    markChanged();
  }
}

void ProgressBar::draw(Framebuffer& frame, const TextRasteriser& /*text*/) const {
  if (!visible()) {
    return;
  }
  const Rect box{left(), top(), width_, height_};
  frame.fillRect(box, rgb(160, 160, 160));
  frame.fillRect(Rect{box.left + 1, box.top + 1, width_ - 2, height_ - 2}, rgb(230, 230, 230));
  const int span = max_ - min_;
  const int filled = span > 0 ? (width_ - 2) * (position_ - min_) / span : 0;
  frame.fillRect(Rect{box.left + 1, box.top + 1, filled, height_ - 2}, rgb(6, 176, 37));
}

}  // namespace scene
