// roofjump on a browser page: the game window, its timers, keys, sounds and
// error boxes, with the page's script doing the browser's side through Page.
// The script calls in when a timer may be due, a key goes down or up, an OK
// button is clicked and an animation frame comes; everything the game decides
// happens here, on whatever clock it is given, so it is tested on a virtual
// one.
//
// The cycle itself (which keys are the game's, the ticks due, when to show a
// frame) is the core's scene::GameSession, as on the desktop; what each key
// types is the core's key rules, reached through DomKeys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/Unit1.h"
#include "platform/web/Page.h"
#include "scene/Controls.h"
#include "scene/ErrorBoxStack.h"
#include "scene/Platform.h"

namespace platform::web {

// Error boxes as elements of the page, which lays them out and raises one
// that counts a repeat; which box a key or OK closes is the core's stack.
class PageBoxes final : public scene::ErrorBoxStack {
 public:
  explicit PageBoxes(Page& page) : page_(page) {}

 private:
  void createWindow(const Box& box) override;
  void paintWindow(const Box& box, bool resized) override;
  void raiseWindow(const Box&) override {}
  void closeWindow(const Box& closed, const Box* next) override;
  // The page has the keyboard: its boxes are elements of it.
  bool keyboardAtGame() const override { return true; }

  Page& page_;
};

// One channel; every play reads the file again, and a file that is not
// there, cannot be read or does not play by the game's wave rules
// (bitmap/WaveFile.h) plays the alert.
class PageSound final : public scene::SoundPlayer {
 public:
  PageSound(Page& page, std::filesystem::path folder) : page_(page), folder_(std::move(folder)) {}
  void play(std::string_view fileName) override;

 private:
  Page& page_;
  std::filesystem::path folder_;
};

// The page's text, kept: a frame draws the same caption again and again, and
// asking the page costs a canvas read-back.
class PageText final : public scene::TextRasteriser {
 public:
  explicit PageText(Page& page) : page_(page) {}
  scene::TextImage render(std::string_view text, const scene::Font& font) const override;

 private:
  Page& page_;
  mutable std::map<std::tuple<std::string, int, std::string>, scene::TextImage> images_;
};

class WebGame {
 public:
  // The game's window, elements and timers (counting from here), in `folder`;
  // its time is `clock`'s, but for the time the page is hidden.
  WebGame(Page& page, const scene::Clock& clock, std::filesystem::path folder, std::string title);
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Start-up; the canvas shows the game from here on, behind any box that
  // start-up opened.
  void start();

  // The ticks due now. Timers are driven by the clock, not by counting the
  // page's wake-ups: an early wake-up runs nothing, a late one runs one tick
  // per timer due.
  void runDueTicks();
  // When the page must wake next for a tick, on the clock the game was given;
  // nothing when none will fall due (or the page is hidden).
  std::optional<scene::Time> nextTick() const;

  // A key went down (`code` names the physical key, `key` is its value) or
  // up. keyDown says whether the browser's own action for the key is to be
  // kept from happening. The page passes keys only while the game has the
  // focus: a key let go here that went down elsewhere (the Shift of a
  // Shift+Tab into the game, the Enter on a page's button) is not the game's,
  // and neither is Tab (DomKeys.h).
  bool keyDown(std::string_view code, std::string_view key, unsigned modifiers);
  void keyUp(std::string_view code, std::string_view key);
  // The player clicked the box's OK button.
  void boxClosed(scene::ErrorBoxId box);

  // A touch control goes down or up; `source` names what holds it (a
  // pointer), so that two thumbs are two keys.
  void controlDown(scene::Control control, std::string_view source);
  void controlUp(std::string_view source);
  // The buttons of pad `pad` pressed now, a bit each in the browser's standard
  // mapping's order (buttons[0] is bit 0); a pad that went away has none.
  void padButtons(int pad, std::uint32_t pressed);

  // The page is hidden: the game's clock stands still until it is shown
  // again, and no tick falls due meanwhile.
  void hide() { clock_.stop(); }
  void show() { clock_.go(); }

  // Reduced motion, as the browser asks (prefers-reduced-motion): the fall's
  // wall frames at most twice a second (scene::GameSession::setReducedMotion).
  // A frame that waits its turn is Later at each animation frame meanwhile.
  void setReducedMotion(bool on) { session_.setReducedMotion(on); }

  // Whether a frame waits to be shown: the page asks for an animation frame.
  bool frameWanted() const { return session_.frameWanted(); }
  // The page's script knows these by number (page/shared-numbers.js).
  enum class Frame {
    None = 0,   // nothing to show
    Shown = 1,  // rgba() holds the new frame
    Later = 2,  // one waits, but not now: ask again at the next animation frame
  };
  // At an animation frame: show the game if it changed.
  Frame frame();
  // The last frame, 4 bytes a pixel (red, green, blue, 255), top row first.
  std::span<const std::uint8_t> rgba() const {
    return {reinterpret_cast<const std::uint8_t*>(rgba_.data()), rgba_.size() * 4};
  }
  int width() const { return form_.window().clientWidth; }
  int height() const { return form_.window().clientHeight; }
  long framesShown() const { return session_.framesShown(); }

  const std::string& caption() const { return form_.window().caption; }
  TForm1& form() { return form_; }
  const PageBoxes& boxes() const { return boxes_; }

 private:
  // How far the attempt has come, as a player sees it: in this order, once
  // each, then the next attempt begins the walk again.
  enum class Phase { Walk, Edge, Full, Jumped, Landed };
  int keyId(std::string_view code);
  Phase phaseShown() const;
  // Events or ticks done: their changes noted for the next frame, and the
  // page told what a player now sees, when the attempt has come further.
  void settle();
  void speak();

  Page& page_;
  Phase said_ = Phase::Walk;  // the furthest phase the page has said
  scene::PausableClock clock_;
  PageBoxes boxes_;
  PageSound sound_;
  PageText text_;
  TForm1 form_;
  scene::GameSession session_;
  std::vector<std::uint32_t> rgba_;  // a pixel a word, its bytes in canvas order
  std::map<std::string, int, std::less<>> keyIds_;
  std::set<int> keysDown_;  // went down here and are not up yet
  scene::PadButtons pads_;
};

}  // namespace platform::web
