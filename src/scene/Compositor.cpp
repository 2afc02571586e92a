// Drawing a whole frame.
#include "scene/Compositor.h"

namespace scene {

Framebuffer makeFramebuffer(const Form& form) {
  return Framebuffer(form.window().clientWidth, form.window().clientHeight,
                     form.window().background);
}

void compose(const Form& form, const TextRasteriser& text, Framebuffer& frame) {
  frame.fill(form.window().background);
  for (const auto& element : form.elements()) {
    element->draw(frame, text);
  }
}

}  // namespace scene
