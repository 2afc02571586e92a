// What the game needs from the browser page around it: its dialogs, its
// sounds and its text. The page's script does these; tests use a recording
// page instead.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "scene/ErrorBoxes.h"
#include "scene/Text.h"

namespace platform::web {

class Page {
 public:
  virtual ~Page() = default;

  // Error boxes are elements of the page, stacked in the order they were put
  // on top (the last one is the top one).
  virtual void openBox(scene::ErrorBoxId box, std::string_view title, std::string_view text) = 0;
  virtual void closeBox(scene::ErrorBoxId box) = 0;
  // The box shows `note` under its message and goes on top of the others.
  virtual void repeatBox(scene::ErrorBoxId box, std::string_view note) = 0;

  // Plays the sound the game asked for by `name` from `wave`, the file as
  // the game's wave rules let it play (scene::playableWave: a tidy wave
  // file); with no bytes (no such file, one that cannot be read or does not
  // play) the alert plays instead, and so it does when the browser has no
  // codec for the format. A new sound cuts off the one playing.
  virtual void playSound(std::string_view name, const std::vector<std::uint8_t>* wave) = 0;

  // One line of `text` (the game's single-byte characters) in `font`.
  virtual scene::TextImage renderText(std::string_view text, const scene::Font& font) = 0;

  // Says `text` to a player who cannot see the game (the page's live region):
  // a few words when the attempt comes to what a sighted player sees change.
  virtual void announce(std::string_view text) = 0;
};

}  // namespace platform::web
