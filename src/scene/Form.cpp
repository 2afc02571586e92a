// The window of elements and timers.
#include "scene/Form.h"

namespace scene {

Form::Form(Services services, WindowSpec window)
    : services_(std::move(services)), window_(std::move(window)), timers_(services_.clock) {}

const Element* Form::find(std::string_view name) const {
  for (const auto& e : elements_) {
    if (e->name() == name) {
      return e.get();
    }
  }
  return nullptr;
}

}  // namespace scene
