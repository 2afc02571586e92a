// Runs a window on the virtual clock in a temporary folder: a test writes the
// files it needs, types keys, advances time and looks at everything the game
// touched. A whole attempt takes microseconds.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "Fakes.h"
#include "scene/Clock.h"
#include "scene/Compositor.h"
#include "scene/EventLoop.h"
#include "scene/Form.h"

namespace testing_support {

// A fresh folder, removed with everything in it when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(std::string_view name, std::span<const std::uint8_t> bytes) const;
  void write(std::string_view name, std::string_view text) const;
  void remove(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// The platform a form runs on in tests. A base class so that it is built
// before, and outlives, the form that uses it.
struct TestPlatform {
  TempFolder folder;
  scene::VirtualClock clock;
  RecordingSound sound;
  RecordingErrorBoxes boxes;
  BlockText text;
  std::string bugLog;  // what the loop says of failures that are bugs, a line each

  scene::Services services() { return {clock, sound, folder.path()}; }
};

template <class FormT>
class Harness : public TestPlatform {
 public:
  template <class... Args>
  explicit Harness(Args&&... args)
      : form(services(), std::forward<Args>(args)...),
        loop(form, boxes, "roofjump",
             [this](std::string_view line) { bugLog.append(line).push_back('\n'); }) {}

  // Milliseconds of game time since the form was created.
  std::int64_t nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now()).count();
  }
  void advance(std::int64_t ms) {
    scene::runVirtualTime(clock, loop, clock.now() + std::chrono::milliseconds(ms));
  }
  void advanceTo(std::int64_t ms) {
    scene::runVirtualTime(clock, loop, scene::Time(std::chrono::milliseconds(ms)));
  }
  void type(char key) { loop.keyPress(key); }
  void release() { loop.keyUp(); }
  // A key that types a character, struck and let go.
  void tap(char key) {
    type(key);
    release();
  }

  scene::Framebuffer frame() const {
    scene::Framebuffer f = scene::makeFramebuffer(form);
    scene::compose(form, text, f);
    return f;
  }

  FormT form;
  scene::EventLoop loop;
};

}  // namespace testing_support
