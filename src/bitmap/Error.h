// The one kind of failure the game knows: a step that cannot be done. It ends
// the running handler at that step; its message is what the error box shows.
// Beside it, for people who check their files: which check failed, with the
// numbers, and the file it was about. The game never shows either.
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
        detail_(std::make_shared<const Detail>(Detail{std::move(reason), {}})) {}

  // The same error, about the file at `path` (as the game read it).
  Error aboutFile(std::string path) const {
    Error error(what());
    error.detail_ = std::make_shared<const Detail>(Detail{std::string(reason()), std::move(path)});
    return error;
  }

  // Which check failed and why, for tools; empty when the error carries none.
  std::string_view reason() const noexcept {
    return detail_ ? std::string_view(detail_->reason) : std::string_view();
  }

  // The file the error is about, for tools; empty when it names none.
  std::string_view file() const noexcept {
    return detail_ ? std::string_view(detail_->file) : std::string_view();
  }

 private:
  struct Detail {
    std::string reason;
    std::string file;
  };
  // Shared, so that copying the error (as throwing does) cannot throw.
  std::shared_ptr<const Detail> detail_;
};

}  // namespace scene
