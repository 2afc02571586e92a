// The game on a browser page: its timers, keys, boxes and frames.
#include "platform/web/WebGame.h"

#include <algorithm>
#include <bit>
#include <tuple>
#include <utility>

#include "bitmap/WaveFile.h"
#include "platform/web/DomKeys.h"

namespace platform::web {

void PageBoxes::createWindow(const Box& box) {
  page_.openBox(box.id, box.title, scene::errorBoxText(box.message));
}

void PageBoxes::paintWindow(const Box& box, bool) {
  if (box.count > 1) {
    page_.repeatBox(box.id, scene::errorBoxRepeatNote(box.count));
  }
}

void PageBoxes::closeWindow(const Box& closed, const Box*) {
  page_.closeBox(closed.id);
}

void PageSound::play(std::string_view fileName) {
  // A sound never fails: what does not play by the wave rules plays the alert.
  const auto wave = scene::loadPlayableWave(folder_, fileName);
  page_.playSound(fileName, wave ? &*wave : nullptr);
}

scene::TextImage PageText::render(std::string_view text, const scene::Font& font) const {
  auto key = std::make_tuple(font.face, font.heightPx, std::string(text));
  auto it = images_.find(key);
  if (it == images_.end()) {
    if (images_.size() > 64) {
      images_.clear();  // the score box has 101 captions; keep the recent ones
    }
    it = images_.emplace(std::move(key), page_.renderText(text, font)).first;
  }
  return it->second;
}

namespace {

// 0x00RRGGBB to the canvas's bytes red, green, blue, 255: one word a pixel
// where the machine stores words low byte first, as WebAssembly does.
void toCanvasOrder(const std::vector<scene::Colour>& pixels, std::vector<std::uint32_t>& out) {
  if constexpr (std::endian::native == std::endian::little) {
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const scene::Colour c = pixels[i];
      out[i] = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
  } else {
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      out[i] = (pixels[i] << 8) | 0xFFu;
    }
  }
}

// The browser's standard mapping's buttons, in its order.
constexpr scene::PadButton kStandardButtons[] = {
    scene::PadButton::South,       scene::PadButton::East,         scene::PadButton::West,
    scene::PadButton::North,       scene::PadButton::LeftShoulder, scene::PadButton::RightShoulder,
    scene::PadButton::LeftTrigger, scene::PadButton::RightTrigger, scene::PadButton::Back,
    scene::PadButton::Start,       scene::PadButton::LeftStick,    scene::PadButton::RightStick,
    scene::PadButton::Up,          scene::PadButton::Down,         scene::PadButton::Left,
    scene::PadButton::Right,       scene::PadButton::Guide,
};

}  // namespace

WebGame::WebGame(Page& page, const scene::Clock& clock, std::filesystem::path folder,
                 std::string title)
    : page_(page),
      clock_(clock),
      boxes_(page),
      sound_(page, folder),
      text_(page),
      form_({clock_, sound_, std::move(folder)}),
      session_(form_, boxes_, text_, scene::FramePacer::page(), std::move(title)),
      rgba_(static_cast<std::size_t>(width()) * height()) {}

void WebGame::start() {
  session_.start([this] { form_.FormCreate(); });
  // The page is on screen before any box can open on it, so unlike the
  // desktop's window the canvas shows the game from start-up on, behind a
  // box that start-up opened too.
  session_.windowShown();
  settle();
}

void WebGame::runDueTicks() {
  session_.runDueTicks();
  speak();
}

void WebGame::settle() {
  session_.afterEvents();
  speak();
}

// Read off the elements a sighted player looks at: the score box, the meter
// (hidden from the jump to the restart) and the prompt (shown at the edge
// with the tap-space picture, and with the jump picture when the meter is
// full).
WebGame::Phase WebGame::phaseShown() const {
  if (form_.Label4.visible()) {
    return Phase::Landed;
  }
  if (!form_.Gauge1.visible()) {
    return Phase::Jumped;
  }
  if (form_.Image5.visible()) {
    return form_.Gauge1.value() == scene::BarGauge::kMax ? Phase::Full : Phase::Edge;
  }
  return Phase::Walk;
}

namespace {

// The score as the box shows it ("047"), said as a number ("47").
std::string spokenScore(const std::string& caption) {
  const std::size_t first = caption.find_first_not_of('0');
  return first == std::string::npos ? "0" : caption.substr(first);
}

}  // namespace

void WebGame::speak() {
  // The prompt goes at every key and comes back at every release on a full
  // meter, and a meter that drained fills again: each phase is said once an
  // attempt, when the attempt first reaches it.
  const Phase shown = phaseShown();
  if (shown == Phase::Walk) {
    if (said_ >= Phase::Jumped) {
      said_ = Phase::Walk;
      page_.announce("Next attempt.");
    }
    return;
  }
  if (shown <= said_) {
    return;
  }
  said_ = shown;
  switch (shown) {
    case Phase::Edge:
      page_.announce("At the edge. Tap space to charge, then any other key to jump.");
      break;
    case Phase::Full:
      page_.announce("Power 100. Jump!");
      break;
    case Phase::Jumped:
      page_.announce("Jumped.");
      break;
    case Phase::Landed:
      page_.announce("Landed. Score " + spokenScore(form_.Label4.caption()) + ".");
      break;
    case Phase::Walk:
      break;
  }
}

std::optional<scene::Time> WebGame::nextTick() const {
  const std::optional<scene::Time> next = session_.nextTick();
  if (!next || clock_.stopped()) {
    return std::nullopt;
  }
  return clock_.onBase(*next);
}

int WebGame::keyId(std::string_view code) {
  auto id = keyIds_.find(code);
  if (id == keyIds_.end()) {
    id = keyIds_.emplace(std::string(code), static_cast<int>(keyIds_.size())).first;
  }
  return id->second;
}

bool WebGame::keyDown(std::string_view code, std::string_view key, unsigned modifiers) {
  const DomKeyDown down = translateKeyDown(key, modifiers);
  if (!down.toGame) {
    return down.suppressDefault;
  }
  const int id = keyId(code);
  keysDown_.insert(id);
  if (session_.keyDown(id, down.typed) == scene::GameSession::To::Box) {
    boxes_.keyDown(0, down.key);
  }
  settle();
  return down.suppressDefault;
}

void WebGame::keyUp(std::string_view code, std::string_view key) {
  const auto id = keyIds_.find(code);
  if (browsersKey(key) || id == keyIds_.end() || keysDown_.erase(id->second) == 0) {
    return;  // not the game's, or it went down while something else had the focus
  }
  session_.keyUp(id->second);
  settle();
}

void WebGame::controlDown(scene::Control control, std::string_view source) {
  const int id = keyId(source);
  keysDown_.insert(id);
  if (session_.controlDown(id, control)) {
    boxes_.closeTop();
  }
  settle();
}

void WebGame::controlUp(std::string_view source) {
  keyUp(source, "");
}

void WebGame::padButtons(int pad, std::uint32_t pressed) {
  std::uint32_t buttons = 0;
  for (std::size_t i = 0; i < std::size(kStandardButtons); ++i) {
    if ((pressed & (1u << i)) != 0) {
      buttons |= scene::PadButtons::bit(kStandardButtons[i]);
    }
  }
  session_.padChanges(pads_.set(pad, buttons), [this] { boxes_.closeTop(); });
  settle();
}

void WebGame::boxClosed(scene::ErrorBoxId box) {
  boxes_.close(box);
  settle();
}

WebGame::Frame WebGame::frame() {
  if (!session_.frameWanted()) {
    return Frame::None;
  }
  const scene::GameSession::Frame frame = session_.frame();
  if (!frame) {
    // One waits for the next refresh, or for a tick about to fall due.
    return session_.frameWanted() ? Frame::Later : Frame::None;
  }
  if (frame.drawn) {
    toCanvasOrder(frame.pixels->pixels(), rgba_);
  }
  session_.presented();
  return Frame::Shown;
}

}  // namespace platform::web
