// Dispatching ticks and keys, and catching what ends a handler.
#include "scene/EventLoop.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "bitmap/Error.h"

namespace scene {
namespace {

// "TITLE: FILE: error: MESSAGE (REASON)", leaving out the file and the
// reason when the error has none.
std::string errorLogLine(std::string_view title, const Error& error) {
  std::string line(title);
  line += ": ";
  if (!error.file().empty()) {
    line += error.file();
    line += ": ";
  }
  line += "error: ";
  line += error.what();
  if (!error.reason().empty()) {
    line += " (";
    line += error.reason();
    line += ')';
  }
  return line;
}

}  // namespace

EventLoop::EventLoop(Form& form, ErrorBoxes& boxes, std::string title, BugLog bugLog)
    : form_(form),
      boxes_(boxes),
      shown_(boxes),
      title_(std::move(title)),
      bugLog_(std::move(bugLog)) {}

void EventLoop::handle(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Error& e) {
    const ErrorBoxId box = shown_.show(title_, errorBoxText(e.what()));
    if (errorLog_) {
      logError(box, errorLogLine(title_, e));
    }
  } catch (const std::exception& e) {
    bugLog_(title_ + ": internal error in a handler: " + e.what());
    shown_.show(title_, errorBoxText(e.what()));
  }
}

void EventLoop::logError(ErrorBoxId box, std::string line) {
  // One box can count the failures of several files ("Bitmap image is not
  // valid" names none): each file and reason is logged once while the box
  // counting it is open, so a failure that repeats every tick stays one line.
  std::erase_if(loggedInOpenBoxes_, [this](const Logged& l) { return !boxes_.isOpen(l.box); });
  const bool told = std::any_of(loggedInOpenBoxes_.begin(), loggedInOpenBoxes_.end(),
                                [&](const Logged& l) { return l.box == box && l.line == line; });
  if (told) {
    return;
  }
  errorLog_(line);
  if (boxes_.isOpen(box)) {
    loggedInOpenBoxes_.push_back({box, std::move(line)});
  }
}

void EventLoop::runDueTicks(Time now) {
  while (Timer* timer = form_.timers().takeDue(now)) {
    handle([timer] { timer->fire(); });
  }
}

void EventLoop::keyPress(char key) {
  if (!boxes_.anyOpen()) {
    handle([this, key] { form_.keyPress(key); });
  }
}

void EventLoop::keyUp() {
  if (!boxes_.anyOpen()) {
    handle([this] { form_.keyUp(); });
  }
}

}  // namespace scene
