// A bare window for testing the scene on its own: it records the keys it gets
// and lets a test add elements and timers.
#pragma once

#include <string>
#include <utility>

#include "scene/Form.h"

namespace testing_support {

constexpr scene::Colour kButtonFace = scene::rgb(240, 240, 240);

class TestForm final : public scene::Form {
 public:
  explicit TestForm(scene::Services services)
      : Form(std::move(services), {"Test", 0, 0, 639, 475, kButtonFace}) {}

  void keyPress(char key) override { typed += key; }
  void keyUp() override { ++releases; }

  using Form::add;
  using Form::addTimer;

  std::string typed;
  int releases = 0;
};

}  // namespace testing_support
