// The frame the game shows first, made without a window: what a page shows
// in the canvas's place while the game itself loads (scripts/web.sh makes the
// PNG it writes the site's first-frame.webp).
#pragma once

#include <filesystem>
#include <optional>

#include "platform/null/Headless.h"
#include "scene/Framebuffer.h"

namespace platform::null {

// The first frame of FormT playing from `folder`, paced as on a page, its
// captions as blocks (the first frame of the game has none in sight); none
// when start-up opened a box, since the box would be shown over it.
template <class FormT>
std::optional<scene::Framebuffer> firstFrame(const std::filesystem::path& folder) {
  Headless<FormT> game(
      HeadlessPacing{HeadlessPacing::By::AnimationFrames, Headless<FormT>::kRefreshHz}, folder,
      "first frame");
  game.create();
  if (game.firstError() != nullptr || game.display.last() == nullptr) {
    return std::nullopt;
  }
  return *game.display.last();
}

}  // namespace platform::null
