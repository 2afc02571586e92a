// The one kind of failure the game knows: a step that cannot be done. It ends
// the running handler at that step; its message is what the error box shows.
#pragma once

#include <stdexcept>
#include <string>

namespace scene {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace scene
