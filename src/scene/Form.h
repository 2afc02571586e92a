// A window of elements and timers: what the game is built on. A game derives
// from Form, creates its elements and timers in its constructor (the creation
// order is the drawing order), and handles the two key events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bitmap/GameFiles.h"
#include "scene/Changes.h"
#include "scene/Clock.h"
#include "scene/Element.h"
#include "scene/Sound.h"
#include "scene/Timer.h"

namespace scene {

// What the platform lends a window.
struct Services {
  const Clock& clock;
  SoundPlayer& sound;
  std::filesystem::path folder;  // where pictures and sounds are read from
};

// The window itself, as the desktop shows it.
struct WindowSpec {
  std::string caption;
  int left = 0;  // screen position of the client area's top-left corner
  int top = 0;
  int clientWidth = 0;
  int clientHeight = 0;
  Colour background = 0;
};

class Form {
 public:
  Form(Services services, WindowSpec window);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form() = default;

  // A typed character, and a key release (any key, any modifiers).
  virtual void keyPress(char key) = 0;
  virtual void keyUp() = 0;

  const WindowSpec& window() const { return window_; }
  const std::filesystem::path& folder() const { return services_.folder; }
  // What the picture elements load with: it keeps the last file's bytes.
  PictureReader& pictureReader() { return pictureReader_; }
  // The clock the form's timers run on.
  const Clock& clock() const { return services_.clock; }
  Scheduler& timers() { return timers_; }
  const Scheduler& timers() const { return timers_; }

  // Every element in creation order, which is also the drawing order.
  const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
  const Element* find(std::string_view name) const;

  void playSound(std::string_view fileName) { services_.sound.play(fileName); }

  // What was changed since the last call; the window redraws then.
  Changes takeChanges() { return std::exchange(changes_, {}); }
  bool takeChanged() { return takeChanges().any; }
  // Something changed; of a kind unknown, it counts as a change that shows.
  void markChanged(const Changes& what = kSeenChange) { changes_ |= what; }

 protected:
  template <class E, class... Args>
  E& add(Args&&... args) {
    auto element = std::make_unique<E>(*this, std::forward<Args>(args)...);
    E& ref = *element;
    elements_.push_back(std::move(element));
    changes_ |= kSeenChange;
    return ref;
  }
  Timer& addTimer(std::uint32_t intervalMs, std::function<void()> onTimer) {
    return timers_.add(intervalMs, std::move(onTimer));
  }

 private:
  Services services_;
  WindowSpec window_;
  PictureReader pictureReader_;
  Scheduler timers_;
  std::vector<std::unique_ptr<Element>> elements_;
  Changes changes_ = kSeenChange;
};

}  // namespace scene
