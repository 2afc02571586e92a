// The page's way into the game: functions the page's script calls
// (roofjump_*), and the Page the game calls back, whose every method hands
// over to the script's page object (Module.page, page/main.js).
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/web/Page.h"
#include "platform/web/PictureProblem.h"
#include "platform/web/SharedNumbers.h"
#include "platform/web/WebGame.h"
#include "scene/ProgramTitle.h"

namespace {

// The game's clock is the page's: performance.now(), in microseconds.
class PageClock final : public scene::Clock {
 public:
  scene::Time now() const override {
    return scene::Time(static_cast<long long>(emscripten_get_now() * 1000.0));
  }
};

// clang-format off
EM_JS(void, pageOpenBox, (double box, const char* title, const char* text), {
  Module.page.openBox(box, UTF8ToString(title), UTF8ToString(text));
});
EM_JS(void, pageCloseBox, (double box), { Module.page.closeBox(box); });
EM_JS(void, pageRepeatBox, (double box, const char* note), {
  Module.page.repeatBox(box, UTF8ToString(note));
});
// The wave goes as a view of the wasm's memory, good only during the call:
// the page copies it only when it has sound to play it with.
EM_JS(void, pagePlaySound, (const char* name, const std::uint8_t* wave, int size), {
  Module.page.playSound(UTF8ToString(name), size < 0 ? null : HEAPU8.subarray(wave, wave + size));
});
EM_JS(int, pageMeasureText, (const std::uint8_t* text, int size, const char* face, int heightPx), {
  return Module.page.measureText(HEAPU8.subarray(text, text + size), UTF8ToString(face), heightPx);
});
EM_JS(void, pageDrawText, (const std::uint8_t* text, int size, const char* face, int heightPx,
                           int width, int height, std::uint8_t* coverage), {
  Module.page.drawText(HEAPU8.subarray(text, text + size), UTF8ToString(face), heightPx,
                       width, height, coverage);
});
EM_JS(void, pageAnnounce, (const char* text), { Module.page.announce(UTF8ToString(text)); });
// clang-format on

class ScriptPage final : public platform::web::Page {
 public:
  void openBox(scene::ErrorBoxId box, std::string_view title, std::string_view text) override {
    pageOpenBox(static_cast<double>(box), std::string(title).c_str(), std::string(text).c_str());
  }
  void closeBox(scene::ErrorBoxId box) override { pageCloseBox(static_cast<double>(box)); }
  void repeatBox(scene::ErrorBoxId box, std::string_view note) override {
    pageRepeatBox(static_cast<double>(box), std::string(note).c_str());
  }
  void playSound(std::string_view name, const std::vector<std::uint8_t>* wave) override {
    pagePlaySound(std::string(name).c_str(), wave ? wave->data() : nullptr,
                  wave ? static_cast<int>(wave->size()) : -1);
  }
  scene::TextImage renderText(std::string_view text, const scene::Font& font) override {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const int size = static_cast<int>(text.size());
    // Width and height come back as one number.
    const int packed = pageMeasureText(bytes, size, font.face.c_str(), font.heightPx);
    scene::TextImage image;
    image.width = packed >> platform::web::kTextWidthShift;
    image.height = packed & ((1 << platform::web::kTextWidthShift) - 1);
    image.coverage.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    if (!image.coverage.empty()) {
      pageDrawText(bytes, size, font.face.c_str(), font.heightPx, image.width, image.height,
                   image.coverage.data());
    }
    return image;
  }
  void announce(std::string_view text) override { pageAnnounce(std::string(text).c_str()); }
};

// What the page holds: the game and what it runs on.
struct Session {
  ScriptPage page;
  PageClock clock;
  platform::web::WebGame game;
  explicit Session(const char* folder)
      : game(page, clock, folder, scene::programTitle("roofjump")) {}
};

}  // namespace

extern "C" {

// The game in `folder` of the page's file system, started. The page keeps the
// session for every other call.
EMSCRIPTEN_KEEPALIVE Session* roofjump_start(const char* folder) {
  auto* session = new Session(folder);
  session->game.start();
  return session;
}

EMSCRIPTEN_KEEPALIVE const char* roofjump_caption(Session* s) {
  return s->game.caption().c_str();
}

EMSCRIPTEN_KEEPALIVE void roofjump_run_ticks(Session* s) {
  s->game.runDueTicks();
}

// On performance.now()'s scale, in milliseconds; kNoTickMs when no tick will
// come.
EMSCRIPTEN_KEEPALIVE double roofjump_next_tick_ms(Session* s) {
  const std::optional<scene::Time> next = s->game.nextTick();
  return next ? static_cast<double>(next->count()) / 1000.0 : platform::web::kNoTickMs;
}

EMSCRIPTEN_KEEPALIVE int roofjump_key_down(Session* s, const char* code, const char* key,
                                           unsigned modifiers) {
  return s->game.keyDown(code, key, modifiers) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void roofjump_key_up(Session* s, const char* code, const char* key) {
  s->game.keyUp(code, key);
}

// A touch control (scene::Control's number) held by `source`, down or up.
EMSCRIPTEN_KEEPALIVE void roofjump_control_down(Session* s, int control, const char* source) {
  s->game.controlDown(static_cast<scene::Control>(control), source);
}

EMSCRIPTEN_KEEPALIVE void roofjump_control_up(Session* s, const char* source) {
  s->game.controlUp(source);
}

// Pad `pad`'s buttons pressed now, a bit each in the standard mapping's order.
EMSCRIPTEN_KEEPALIVE void roofjump_pad(Session* s, int pad, unsigned pressed) {
  s->game.padButtons(pad, pressed);
}

// The page is hidden or shown again.
EMSCRIPTEN_KEEPALIVE void roofjump_hide(Session* s) {
  s->game.hide();
}

EMSCRIPTEN_KEEPALIVE void roofjump_show(Session* s) {
  s->game.show();
}

EMSCRIPTEN_KEEPALIVE void roofjump_box_closed(Session* s, double box) {
  s->game.boxClosed(static_cast<scene::ErrorBoxId>(box));
}

// The browser asks for reduced motion (prefers-reduced-motion: reduce), or
// no longer does.
EMSCRIPTEN_KEEPALIVE void roofjump_reduce_motion(Session* s, int on) {
  s->game.setReducedMotion(on != 0);
}

EMSCRIPTEN_KEEPALIVE int roofjump_frame_wanted(Session* s) {
  return s->game.frameWanted() ? 1 : 0;
}

// WebGame::Frame: nothing to show, roofjump_pixels() holds a new frame, or
// ask again at the next animation frame.
EMSCRIPTEN_KEEPALIVE int roofjump_frame(Session* s) {
  return static_cast<int>(s->game.frame());
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* roofjump_pixels(Session* s) {
  return s->game.rgba().data();
}

// The fall's countdown (60 to 0), for the page's benchmark: it tells which
// ticks are the fall's and when it began and ended.
EMSCRIPTEN_KEEPALIVE int roofjump_fall_countdown(Session* s) {
  return s->game.form().ProgressBar1.position();
}

// Why the game cannot read the picture at `path` in the page's file system
// (pictureProblem), as text the page frees; null when it reads. The page
// tells a player who dropped a file the game's box will refuse.
EMSCRIPTEN_KEEPALIVE char* roofjump_picture_problem(const char* path) {
  const std::string problem = platform::web::pictureProblem(path);
  if (problem.empty()) {
    return nullptr;
  }
  auto* text = static_cast<char*>(std::malloc(problem.size() + 1));
  if (text != nullptr) {
    std::memcpy(text, problem.c_str(), problem.size() + 1);
  }
  return text;
}

// The power meter's value (0 to 100), for the page's tests: what a run of
// taps or keys charged, read without waiting for a frame.
EMSCRIPTEN_KEEPALIVE int roofjump_meter(Session* s) {
  return s->game.form().Gauge1.value();
}

}  // extern "C"
