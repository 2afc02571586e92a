// Routing keys between the game and its error boxes.
#include "scene/KeyRouter.h"

namespace scene {

KeyRouter::To KeyRouter::keyDown(int key, bool inBox) {
  textToBox_ = inBox || boxes_.anyOpen();
  if (textToBox_) {
    boxKeys_.insert(key);
    return To::Box;
  }
  return To::Game;
}

KeyRouter::To KeyRouter::text(bool inBox) const {
  return textToBox_ || inBox ? To::Box : To::Game;
}

KeyRouter::To KeyRouter::keyUp(int key, bool inBox) {
  const bool wentDownIntoABox = boxKeys_.erase(key) != 0;
  return wentDownIntoABox || inBox ? To::Box : To::Game;
}

}  // namespace scene
