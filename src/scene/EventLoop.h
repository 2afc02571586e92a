// The heart of the loop, without a platform: hands timer ticks and key events
// to the game one at a time, and turns the error that ends a handler into an
// error box. The platform's loop (or a test) decides when to call it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scene/Clock.h"
#include "scene/ErrorBoxes.h"
#include "scene/Form.h"
#include "scene/RepeatedErrors.h"

namespace scene {

class EventLoop {
 public:
  // Takes one line (without its line break) about a bug.
  using BugLog = std::function<void(std::string_view line)>;

  // `title` is the program's title, shown on every error box. Failures that
  // are not the game's own errors (bugs) are also written to `bugLog`, by
  // default standard error. (A plain function rather than a stream keeps
  // iostreams, and their locales, out of the browser's game.)
  EventLoop(Form& form, ErrorBoxes& boxes, std::string title, BugLog bugLog = writeToStandardError);

  // From now on, every error shown in a box is also written to `log` as one
  // line, with the file it is about and the reason behind the game's text,
  // as bmpcheck writes them:
  //   roofjump: /home/me/ROOF.bmp: error: Bitmap image is not valid (REASON)
  // A line is written once while the box counting it is open, not at each
  // repeat: eleven files that fail with one message are eleven lines in one
  // box, a file that fails every tick one line. The desktop's --verbose. An
  // empty `log` writes nothing.
  void logErrors(BugLog log) { errorLog_ = std::move(log); }

  // Runs one handler. An error ends it at the failing step: what it did before
  // stands, nothing is rolled back, and the message opens an error box, or is
  // counted in the open box that already shows it (RepeatedErrors). Any
  // other exception is shown the same way rather than ending the game, and is
  // written to the bug log too, so that a bug is never taken for a missing
  // file.
  void handle(const std::function<void()>& handler);

  // Every tick due at `now`, one at a time: by due time, then creation order.
  void runDueTicks(Time now);
  // When the next tick falls due; nothing when every timer is stopped.
  std::optional<Time> nextTick() const { return form_.timers().nextDue(); }

  // Key events; while an error box is open they don't reach the game.
  void keyPress(char key);
  void keyUp();

  Form& form() { return form_; }

 private:
  // A line of the error log and the box that counted its error.
  struct Logged {
    ErrorBoxId box = 0;
    std::string line;
  };
  void logError(ErrorBoxId box, std::string line);

  Form& form_;
  ErrorBoxes& boxes_;
  RepeatedErrors shown_;
  std::string title_;
  BugLog bugLog_;
  BugLog errorLog_;
  std::vector<Logged> loggedInOpenBoxes_;
};

}  // namespace scene
