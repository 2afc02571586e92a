// Puts a window's elements into its framebuffer: the background colour, then
// every element in creation order, each over the ones before it.
#pragma once

#include "scene/Form.h"
#include "scene/Framebuffer.h"
#include "scene/Text.h"

namespace scene {

// A framebuffer the size of the window's client area.
Framebuffer makeFramebuffer(const Form& form);

void compose(const Form& form, const TextRasteriser& text, Framebuffer& frame);

}  // namespace scene
