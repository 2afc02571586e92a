// The things a window holds: pictures, text labels, a bar gauge and progress
// bars. Each keeps its own state and knows how to draw itself; every change
// tells the window to redraw. The game keeps its whole state in these.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "bitmap/Picture.h"
#include "scene/Framebuffer.h"
#include "scene/Text.h"

namespace scene {

class Form;

class Element {
 public:
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;
  virtual ~Element() = default;

  const std::string& name() const { return name_; }
  int left() const { return left_; }
  int top() const { return top_; }
  void setLeft(int left);
  void setTop(int top);
  bool visible() const { return visible_; }
  void show() { setVisible(true); }
  void hide() { setVisible(false); }

  // Draws the element at its place, if visible; the framebuffer clips.
  virtual void draw(Framebuffer& frame, const TextRasteriser& text) const = 0;
  // Where drawing the element hides every pixel beneath it; empty for most.
  virtual Rect opaqueArea() const { return {}; }
  // Whether the element, shown, would reach a pixel of the window: one that
  // grows right and down from its corner (a label) does unless its corner is
  // beyond the window's right or bottom edge.
  virtual bool reachesWindow() const;

 protected:
  Element(Form& form, std::string name, int left, int top, bool visible);
  // The element changed; whether the window shows it, it says itself.
  void markChanged();
  // The element's picture changed.
  void markPictureChanged();
  Form& form() const { return form_; }
  // Whether a box of the element's at its place reaches a pixel of the window.
  bool boxReachesWindow(int width, int height) const;

 private:
  void setVisible(bool visible);
  bool shows() const { return visible_ && reachesWindow(); }

  Form& form_;
  std::string name_;
  int left_;
  int top_;
  bool visible_;
};

// Draws its picture at the picture's own size from its top-left corner, cut to
// its box. A transparent one leaves out the picture's key colour.
class PictureElement final : public Element {
 public:
  PictureElement(Form& form, std::string name, Rect box, bool visible);

  int width() const { return width_; }
  int height() const { return height_; }
  const Picture& picture() const;
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent);

  // Reads the picture file from the game's folder and shows it. Throws
  // scene::Error when the file cannot be read; the old picture then stays.
  void loadPicture(std::string_view fileName);
  void setPicture(Picture picture);
  // Shows the whole .bmp file `bitmap`, one of the program's own (which always
  // read; it must outlive the element), decoded only when the picture is first
  // drawn or asked for: the built-in pictures, which the game's files mostly
  // replace before the first frame.
  void setBuiltinPicture(std::span<const std::uint8_t> bitmap);

  void draw(Framebuffer& frame, const TextRasteriser& text) const override;
  Rect opaqueArea() const override;
  bool reachesWindow() const override { return boxReachesWindow(width_, height_); }

 private:
  int width_;
  int height_;
  mutable Picture picture_;
  // A built-in picture shown but not yet decoded into picture_; empty once it is.
  mutable std::span<const std::uint8_t> builtin_;
  Picture spare_;  // the picture shown before, whose storage the next load fills
  bool transparent_ = false;
};

// One line of text on an opaque background, sized to its text, growing right
// and down from its top-left corner.
class TextLabel final : public Element {
 public:
  TextLabel(Form& form, std::string name, int left, int top, std::string caption, Font font,
            Colour textColour, Colour background, bool visible);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  const Font& font() const { return font_; }

  void draw(Framebuffer& frame, const TextRasteriser& text) const override;

 private:
  std::string caption_;
  Font font_;
  Colour textColour_;
  Colour background_;
};

// A horizontal meter from 0 to 100: a black border, a white inside and a black
// bar growing from the left.
class BarGauge final : public Element {
 public:
  static constexpr int kMin = 0;
  static constexpr int kMax = 100;

  BarGauge(Form& form, std::string name, Rect box, bool visible);

  int value() const { return value_; }
  void setValue(int value);  // clamped to 0..100

  void draw(Framebuffer& frame, const TextRasteriser& text) const override;
  bool reachesWindow() const override { return boxReachesWindow(width_, height_); }

 private:
  int width_;
  int height_;
  int value_ = 0;
};

// A bar whose position is clamped to its range.
class ProgressBar final : public Element {
 public:
  ProgressBar(Form& form, std::string name, Rect box, int min, int max);

  int position() const { return position_; }
  void setPosition(int position);  // clamped to min..max

  void draw(Framebuffer& frame, const TextRasteriser& text) const override;
  bool reachesWindow() const override { return boxReachesWindow(width_, height_); }

 private:
  int width_;
  int height_;
  int min_;
  int max_;
  int position_;
};

}  // namespace scene
