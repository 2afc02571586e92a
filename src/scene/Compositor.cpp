// Drawing a whole frame.
#include "scene/Compositor.h"

namespace scene {

Framebuffer makeFramebuffer(const Form& form) {
  return Framebuffer(form.window().clientWidth, form.window().clientHeight,
                     form.window().background);
}

void compose(const Form& form, const TextRasteriser& text, Framebuffer& frame) {
  // An opaque picture over the whole client area (the backdrop, as a rule)
  // hides the background and everything drawn before it: start from the last
  // such one, and the frame costs about one copy of the backdrop.
  const auto& elements = form.elements();
  const Rect client{0, 0, frame.width(), frame.height()};
  std::size_t first = elements.size();
  while (first > 0 && !elements[first - 1]->opaqueArea().covers(client)) {
    --first;
  }
  if (first == 0) {
    frame.fill(form.window().background);
  } else {
    --first;
  }
  for (std::size_t k = first; k < elements.size(); ++k) {
    elements[k]->draw(frame, text);
  }
}

}  // namespace scene
