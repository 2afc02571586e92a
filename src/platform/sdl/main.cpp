// roofjump on the desktop: SDL's display, window, sound, text and loop under
// the program's own flow (program/Program.h).
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bitmap/Bitmap.h"
#include "bitmap/Error.h"
#include "bitmap/PathText.h"
#include "game/BuiltinPictures.h"
#include "game/Unit1.h"
#include "platform/sdl/ErrorBoxWindows.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/RealClock.h"
#include "platform/sdl/RealTimeLoop.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/TtfText.h"
#include "platform/sdl/VideoSession.h"
#include "platform/sdl/WavePlayer.h"
#include "program/Program.h"
#include "scene/GameSession.h"
#include "scene/ProgramTitle.h"

namespace {

namespace sdl = platform::sdl;

scene::Picture taskBarIcon() {
  try {
    return scene::decodeBitmap(builtin::iconBitmap()).picture;
  } catch (const scene::Error&) {
    return {};  // the desktop's own icon will do
  }
}

// The running program's own file, for finding the data installed beside it;
// empty when the system does not say.
std::filesystem::path programFile() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

sdl::VideoSession openVideo() {
  try {
    return sdl::VideoSession();
  } catch (const sdl::SdlError& e) {
    throw NoWindow(std::string("no X11 or Wayland display (") + e.what() + ")");
  }
}

// The game on SDL: the display, the sound, the window with its elements and
// timers (which count from here), and the boxes.
class SdlGame final : public OpenGame {
 public:
  SdlGame(const std::filesystem::path& folder, int scale, const std::string& title)
      : video_(openVideo()),
        sound_(folder),
        // A face with no font is drawn in the built-in face; the player hears
        // of it once, since the game looks plainer than it should.
        text_([title](const std::string& notice) { std::cerr << title << ": " << notice << '\n'; }),
        form_({clock_, sound_, folder}),
        icon_(taskBarIcon()) {
    try {
      window_.emplace(form_.window(), icon_, scale);
    } catch (const sdl::SdlError& e) {
      throw NoWindow(e.what());
    }
    boxes_.emplace(text_, window_->screenArea(), window_->sdl(), icon_);
    session_.emplace(form_, *boxes_, text_, scene::FramePacer::refreshOf(window_->refreshRateHz()),
                     title);
  }

  const scene::Form& form() const override { return form_; }
  scene::GameSession& session() override { return *session_; }
  void startUp() override { form_.FormCreate(); }
  void run() override { sdl::RealTimeLoop(*session_, clock_, *window_, *boxes_).run(); }

  std::string videoDriver() const override { return video_.driver(); }
  scene::Rect screenArea() const override { return window_->screenArea(); }
  int scale() const override { return window_->scale(); }
  std::string scaleNotice() const override { return window_->scaleNotice(); }
  AudioDriver audioDriver() const override {
    const std::string& name = sound_.driver();
    return {name.empty() ? "none" : name, name == "dummy"};
  }
  FontFound fontFor(const scene::Font& font) const override {
    try {
      const sdl::FontFile& file = text_.fontFile(font.face);
      return {scene::pathText(file.path) + " (" + file.family + ")", ""};
    } catch (const std::exception& e) {
      return {"", e.what()};
    }
  }

 private:
  sdl::VideoSession video_;  // first: without a display there is nothing to open
  sdl::WavePlayer sound_;
  sdl::TtfText text_;
  sdl::RealClock clock_;
  TForm1 form_;
  scene::Picture icon_;
  std::optional<sdl::GameWindow> window_;
  std::optional<sdl::ErrorBoxWindows> boxes_;
  std::optional<scene::GameSession> session_;
};

class SdlHost final : public ProgramHost {
 public:
  void writeOutput(std::string_view text) override { std::cout << text; }
  void writeError(std::string_view text) override { std::cerr << text; }
  std::unique_ptr<OpenGame> open(const std::filesystem::path& folder, int scale,
                                 const std::string& title) override {
    return std::make_unique<SdlGame>(folder, scale, title);
  }
};

}  // namespace

int main(int argc, char** argv) {
  SdlHost host;
  return runProgram({scene::programTitle(argc > 0 && argv[0] ? argv[0] : "roofjump"),
                     std::vector<std::string_view>(argv + std::min(argc, 1), argv + argc),
                     ROOFJUMP_VERSION,
                     {programFile(), ROOFJUMP_DATA_FROM_PROGRAM, ROOFJUMP_ASSETS_FROM_PROGRAM},
                     currentWorkingFolder(),
                     gameFileNames()},
                    host);
}
