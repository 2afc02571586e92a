// The game without a window: a form on the virtual clock with silent sound,
// kept error boxes, text as blocks and a window that keeps its frames. It is
// a platform like the others (scene/Platform.h): it drives the game's
// session, its keys go through the key rules and the key router, and each
// turn (after a key, at each wake-up on the way) runs the ticks due and
// presents a frame when the pacer says, as on a 60 Hz display (or another's,
// or a page's animation frames: HeadlessPacing). The tools and
// benchmarks run the game on it, and the tests extend it with their own sound
// and folder. A whole attempt takes milliseconds.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/null/BlockText.h"
#include "platform/null/CollectedErrorBoxes.h"
#include "platform/null/HeadlessKeys.h"
#include "platform/null/KeptFrames.h"
#include "platform/null/SilentSound.h"
#include "scene/Clock.h"
#include "scene/Compositor.h"
#include "scene/EventLoop.h"
#include "scene/Form.h"
#include "scene/FramePacer.h"
#include "scene/GameSession.h"
#include "scene/TypedKeys.h"

namespace platform::null {

// How the window's frames are paced: by a display's refresh, as on the
// desktops, or as on a page, where the frames go only at the browser's
// animation frames, one each refresh of the display (FramePacer::page()).
struct HeadlessPacing {
  enum class By { Display, AnimationFrames };
  By by = By::Display;
  int refreshHz = 60;
};

// FormT is the window run: the game's TForm1, or a test's own small form.
// SoundT is the sound seam, silent unless whoever runs it wants to listen.
template <class FormT, class SoundT = SilentSound>
class Headless {
 public:
  // The display's refresh, as a common desktop's.
  static constexpr int kRefreshHz = 60;
  // As on the desktop, a box that start-up opened comes before the window.
  static constexpr scene::GameSession::Show kShow = scene::GameSession::Show::WhenNoBoxIsOpen;

  // A form reading its files from `folder`, built with `formArgs` after the
  // services; `title` is its error boxes' title.
  template <class... Args>
  Headless(std::filesystem::path folder, std::string title, Args&&... formArgs)
      : Headless(HeadlessPacing{HeadlessPacing::By::Display, kRefreshHz}, std::move(folder),
                 std::move(title), std::forward<Args>(formArgs)...) {}
  // The same, its frames paced by `pacing`.
  template <class... Args>
  Headless(HeadlessPacing pacing, std::filesystem::path folder, std::string title,
           Args&&... formArgs)
      : form(scene::Services{clock, sound, std::move(folder)}, std::forward<Args>(formArgs)...),
        session(form, boxes, text, pacerOf(pacing), std::move(title),
                [this](std::string_view line) { bugLog.append(line).push_back('\n'); }),
        pacing_(pacing),
        refresh_(scene::FramePacer::refreshOf(pacing.refreshHz)) {}
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // The start-up the program does once the window exists, and the turn after
  // it.
  void create() {
    session.start([this] { form.FormCreate(); });
    turn();
  }

  // Milliseconds of game time since the form was created.
  std::int64_t nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now()).count();
  }
  // Runs game time on, `ms` more or to `ms` since the start, waking at every
  // tick and frame due on the way, at its due time, for a turn.
  void advance(std::int64_t ms) { runTo(clock.now() + std::chrono::milliseconds(ms)); }
  void advanceTo(std::int64_t ms) { runTo(scene::Time(std::chrono::milliseconds(ms))); }

  // The key that types `key` goes down (and repeats, if struck again while
  // held); into an open box it goes nowhere, as kept boxes close only when
  // whoever runs the game closes them ...
  void type(char key) {
    const HeadlessKey down = keyTyping(key);
    if (std::find(held_.begin(), held_.end(), down.code) == held_.end()) {
      held_.push_back(down.code);
    }
    session.keyDown(down.code, scene::typedByStroke(down.stroke, down.text));
    turn();
  }
  // ... and a key is let go: the one held longest, or, with none held, a key
  // that types nothing (Shift).
  void release() {
    if (held_.empty()) {
      up(kShiftKey);
      return;
    }
    const int code = held_.front();
    held_.erase(held_.begin());
    up(code);
  }
  // The key that types a character, struck and let go.
  void tap(char key) {
    type(key);
    const int code = keyTyping(key).code;
    std::erase(held_, code);
    up(code);
  }

  // The window as it would be shown now, drawn apart from the session (which
  // shows a frame at most once per refresh), its captions in `withText`
  // (blocks unless given).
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
  KeptFrames display;
  std::string bugLog;  // what the loop says of failures that are bugs, a line each

  FormT form;
  scene::GameSession session;
  scene::EventLoop& loop = session.loop();

 private:
  void up(int code) {
    session.keyUp(code);
    turn();
  }
  static scene::FramePacer pacerOf(HeadlessPacing pacing) {
    return pacing.by == HeadlessPacing::By::Display
               ? scene::FramePacer(scene::FramePacer::refreshOf(pacing.refreshHz))
               : scene::FramePacer::page();
  }
  bool byAnimationFrames() const { return pacing_.by == HeadlessPacing::By::AnimationFrames; }
  // The first animation frame at or after `t` (they come at whole refreshes
  // of the game's clock), but never the one already run.
  scene::Time nextAnimationFrame(scene::Time t) const {
    scene::Time at = (t + refresh_ - scene::Time(1)) / refresh_ * refresh_;
    if (lastAnimationFrame_ && at <= *lastAnimationFrame_) {
      at = *lastAnimationFrame_ + refresh_;
    }
    return at;
  }
  std::optional<scene::Time> wakeAt() const {
    if (!byAnimationFrames()) {
      return session.wakeAt();
    }
    std::optional<scene::Time> wake = session.nextTick();
    if (session.frameWanted()) {
      const scene::Time frame = nextAnimationFrame(clock.now());
      wake = wake ? std::min(*wake, frame) : frame;
    }
    return wake;
  }
  void turn() {
    if (!byAnimationFrames()) {
      session.turn(display, kShow);
      return;
    }
    // As on a page: the game on screen at once, the ticks at their times, and
    // a frame only at an animation frame, when one is wanted.
    if (!display.shown()) {
      display.show();
      session.windowShown();
    }
    session.runDueTicks();
    const scene::Time now = clock.now();
    if (session.frameWanted() && nextAnimationFrame(now) == now) {
      lastAnimationFrame_ = now;
      if (const scene::GameSession::Frame shown = session.frame()) {
        display.present(*shown.pixels);
        session.presented();
      }
    }
  }
  void runTo(scene::Time target) {
    while (const auto wake = wakeAt()) {
      if (*wake > target) {
        break;
      }
      clock.set(std::max(*wake, clock.now()));
      turn();
    }
    clock.set(std::max(target, clock.now()));
  }

  std::vector<int> held_;  // the keys down, the one struck first at the front
  HeadlessPacing pacing_;
  scene::Time refresh_;
  std::optional<scene::Time> lastAnimationFrame_;
};

}  // namespace platform::null
