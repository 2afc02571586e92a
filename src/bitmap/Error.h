// The one kind of failure the game knows: a step that cannot be done. It ends
// the running handler at that step; its message is what the error box shows.
// Beside it, a reason for people who check their files: which check failed,
// with the numbers. The game never shows the reason.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace scene {

class Error : public std::runtime_error {
 public:
  // `message` is the game's exact text, what() gives it back unchanged.
  using std::runtime_error::runtime_error;

  Error(const std::string& message, std::string reason)
      : std::runtime_error(message),
        reason_(std::make_shared<const std::string>(std::move(reason))) {}

  // Which check failed and why, for tools; empty when the error carries none.
  std::string_view reason() const noexcept {
    return reason_ ? std::string_view(*reason_) : std::string_view();
  }

 private:
  // Shared, so that copying the error (as throwing does) cannot throw.
  std::shared_ptr<const std::string> reason_;
};

}  // namespace scene
