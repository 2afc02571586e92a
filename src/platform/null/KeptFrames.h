// The null platform's window: nobody sees it, so it keeps what the game's turn
// showed it, for whoever runs the game to look at.
#pragma once

#include <functional>

#include "scene/Display.h"
#include "scene/Framebuffer.h"

namespace platform::null {

class KeptFrames final : public scene::Display {
 public:
  bool shown() const override { return shown_; }
  void show() override { shown_ = true; }
  void present(const scene::Framebuffer& frame) override {
    last_ = &frame;
    ++presented_;
    if (watch) {
      watch(frame);
    }
  }

  // Sees each frame as it is presented, when set (the flash check does).
  std::function<void(const scene::Framebuffer&)> watch;

  // Frames presented since the window was made.
  long presented() const { return presented_; }
  // The frame presented last (the session's own framebuffer, valid while the
  // session lives), or null before the first.
  const scene::Framebuffer* last() const { return last_; }

 private:
  bool shown_ = false;
  long presented_ = 0;
  const scene::Framebuffer* last_ = nullptr;
};

}  // namespace platform::null
