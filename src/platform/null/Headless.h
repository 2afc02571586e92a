// The game without a window: a form on the virtual clock with silent sound,
// kept error boxes and text as blocks. The one way to run it headless: the
// tools and benchmarks run the game on it, and the tests extend it with
// their own sound and folder. A whole attempt takes microseconds.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/null/BlockText.h"
#include "platform/null/CollectedErrorBoxes.h"
#include "platform/null/SilentSound.h"
#include "scene/Clock.h"
#include "scene/Compositor.h"
#include "scene/EventLoop.h"
#include "scene/Form.h"

namespace platform::null {

// FormT is the window run: the game's TForm1, or a test's own small form.
// SoundT is the sound seam, silent unless whoever runs it wants to listen.
template <class FormT, class SoundT = SilentSound>
class Headless {
 public:
  // A form reading its files from `folder`, built with `formArgs` after the
  // services; `title` is its error boxes' title.
  template <class... Args>
  Headless(std::filesystem::path folder, std::string title, Args&&... formArgs)
      : form(scene::Services{clock, sound, std::move(folder)}, std::forward<Args>(formArgs)...),
        loop(form, boxes, std::move(title),
             [this](std::string_view line) { bugLog.append(line).push_back('\n'); }) {}
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // The start-up the program does once the window exists.
  void create() {
    loop.handle([this] { form.FormCreate(); });
  }

  // Milliseconds of game time since the form was created.
  std::int64_t nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now()).count();
  }
  // Runs game time on, `ms` more or to `ms` since the start, handing out
  // every tick due on the way at its due time.
  void advance(std::int64_t ms) {
    scene::runVirtualTime(clock, loop, clock.now() + std::chrono::milliseconds(ms));
  }
  void advanceTo(std::int64_t ms) {
    scene::runVirtualTime(clock, loop, scene::Time(std::chrono::milliseconds(ms)));
  }

  // A key that types `key` goes down (and repeats, if struck again) ...
  void type(char key) { loop.keyPress(key); }
  // ... and a key is let go.
  void release() { loop.keyUp(); }
  // A key that types a character, struck and let go.
  void tap(char key) {
    type(key);
    release();
  }

  // The window as it would be shown now, its captions in `withText` (blocks
  // unless given).
  scene::Framebuffer frame() const { return frame(text); }
  scene::Framebuffer frame(const scene::TextRasteriser& withText) const {
    scene::Framebuffer f = scene::makeFramebuffer(form);
    scene::compose(form, withText, f);
    return f;
  }

  // The first message the game showed in a box, or null: a run that could
  // not read its pictures shows nothing worth having.
  const char* firstError() const {
    return boxes.texts.empty() ? nullptr : boxes.texts.front().c_str();
  }

  // Declared before the form, so that they are built before it and outlive it.
  scene::VirtualClock clock;
  SoundT sound;
  CollectedErrorBoxes boxes;
  BlockText text;
  std::string bugLog;  // what the loop says of failures that are bugs, a line each

  FormT form;
  scene::EventLoop loop;
};

}  // namespace platform::null
