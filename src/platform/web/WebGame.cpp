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
    : clock_(clock),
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
  session_.afterEvents();
}

void WebGame::runDueTicks() {
  session_.runDueTicks();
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
  if (session_.keyDown(keyId(code), down.typed) == scene::GameSession::To::Box) {
    boxes_.keyDown(0, down.key);
  }
  session_.afterEvents();
  return down.suppressDefault;
}

void WebGame::keyUp(std::string_view code) {
  auto id = keyIds_.find(code);
  // A key that went down before the page had the keyboard is still released.
  session_.keyUp(id == keyIds_.end() ? -1 : id->second);
  session_.afterEvents();
}

void WebGame::controlDown(scene::Control control, std::string_view source) {
  if (session_.controlDown(keyId(source), control)) {
    boxes_.closeTop();
  }
  session_.afterEvents();
}

void WebGame::controlUp(std::string_view source) {
  keyUp(source);
}

void WebGame::padButtons(int pad, std::uint32_t pressed) {
  std::uint32_t buttons = 0;
  for (std::size_t i = 0; i < std::size(kStandardButtons); ++i) {
    if ((pressed & (1u << i)) != 0) {
      buttons |= scene::PadButtons::bit(kStandardButtons[i]);
    }
  }
  session_.padChanges(pads_.set(pad, buttons), [this] { boxes_.closeTop(); });
  session_.afterEvents();
}

void WebGame::boxClosed(scene::ErrorBoxId box) {
  boxes_.close(box);
  session_.afterEvents();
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
