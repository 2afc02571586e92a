// roofjump on the desktop: the game window, its start-up, and the loop that
// runs it until the window is closed.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bitmap/Bitmap.h"
#include "bitmap/Error.h"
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
#include "program/CommandLine.h"
#include "program/PlayFolder.h"
#include "scene/ErrorBoxLook.h"
#include "scene/EventLoop.h"
#include "scene/GameSession.h"
#include "scene/ProgramTitle.h"

namespace {

// No display, or one that refuses the window.
struct NoWindow : std::runtime_error {
  using std::runtime_error::runtime_error;
};

scene::Picture taskBarIcon() {
  try {
    return scene::decodeBitmap(builtin::iconBitmap()).picture;
  } catch (const scene::Error&) {
    return {};  // the desktop's own icon will do
  }
}

// What --verbose tells: where the game plays and what it found there.
void describe(std::ostream& out, const std::string& title, const PlayFolder& folder,
              const platform::sdl::VideoSession& video, const platform::sdl::GameWindow& window,
              const platform::sdl::WavePlayer& sound, const platform::sdl::TtfText& text,
              const scene::Form& form) {
  out << title << ": version " << ROOFJUMP_VERSION << '\n';
  out << title << ": playing in " << folder.path.string() << " (" << folder.why << ")\n";
  out << title << ": video driver " << video.driver() << '\n';
  const scene::Rect area = window.screenArea();
  out << title << ": window " << area.width << " x " << area.height << " at (" << area.left << ", "
      << area.top << "), scale " << window.scale() << '\n';
  const std::string& audio = sound.driver();
  out << title << ": audio driver "
      << (audio.empty()      ? "none"
          : audio == "dummy" ? "dummy (no sound device: silent)"
                             : audio)
      << '\n';
  std::set<std::string, std::less<>> faces{scene::ErrorBoxLook::kFont.face};
  for (const auto& element : form.elements()) {
    if (const auto* label = dynamic_cast<const scene::TextLabel*>(element.get())) {
      faces.insert(label->font().face);
    }
  }
  for (const std::string& face : faces) {
    out << title << ": font \"" << face << "\": ";
    try {
      const platform::sdl::FontFile& file = text.fontFile(face);
      out << file.path.string() << " (" << file.family << ")\n";
    } catch (const std::exception& e) {
      out << "none found (" << e.what() << "); the built-in face stands in\n";
    }
  }
}

// The running program's own file, for finding the data installed beside it;
// empty when the system does not say.
std::filesystem::path programFile() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

int play(const std::string& title, const CommandLine& line, const PlayFolder& played) {
  const std::filesystem::path& folder = played.path;
  std::optional<platform::sdl::VideoSession> video;
  try {
    video.emplace();
  } catch (const platform::sdl::SdlError& e) {
    throw NoWindow(std::string("no X11 or Wayland display (") + e.what() + ")");
  }
  platform::sdl::WavePlayer sound(folder);
  // A face with no font is drawn in the built-in face; the player hears of
  // it once, since the game looks plainer than it should.
  platform::sdl::TtfText text(
      [&title](const std::string& notice) { std::cerr << title << ": " << notice << '\n'; });
  platform::sdl::RealClock clock;

  // The window with its elements and timers; the timers count from here.
  TForm1 form({clock, sound, folder});
  const scene::WindowSpec& layout = form.window();
  const scene::Picture icon = taskBarIcon();
  std::optional<platform::sdl::GameWindow> window;
  try {
    window.emplace(layout, icon, line.scale);
  } catch (const platform::sdl::SdlError& e) {
    throw NoWindow(e.what());
  }
  if (!window->scaleNotice().empty()) {
    std::cerr << title << ": " << window->scaleNotice() << '\n';
  }
  platform::sdl::ErrorBoxWindows boxes(text, window->screenArea(), window->sdl(), icon);
  scene::GameSession session(form, boxes, text,
                             scene::FramePacer::refreshOf(window->refreshRateHz()), title);
  if (line.verbose) {
    describe(std::cerr, title, played, *video, *window, sound, text, form);
    session.loop().logErrors(scene::EventLoop::writeToStandardError);
  }

  // Start-up runs before the window is first shown; if it fails, the box
  // comes first and the window when the box is closed.
  session.start([&form] { form.FormCreate(); });
  platform::sdl::RealTimeLoop(session, clock, *window, boxes).run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string title = scene::programTitle(argc > 0 && argv[0] ? argv[0] : "roofjump");
  const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
  const CommandLine line = parseCommandLine(args);
  if (!line.error.empty()) {
    std::cerr << title << ": " << line.error << "\nTry '" << title << " --help'.\n";
    return 2;
  }
  if (line.help) {
    std::cout << usageText(title);
    return 0;
  }
  if (line.version) {
    std::cout << versionText(title, ROOFJUMP_VERSION);
    return 0;
  }
  std::error_code noWorkingFolder;
  const std::filesystem::path workingFolder = std::filesystem::current_path(noWorkingFolder);
  const PlayFolder folder = choosePlayFolder(
      line.folder, {programFile(), ROOFJUMP_DATA_FROM_PROGRAM, ROOFJUMP_ASSETS_FROM_PROGRAM},
      workingFolder, gameFileNames());
  if (!folder.error.empty()) {
    std::cerr << title << ": " << folder.error << '\n';
    return 2;
  }
  if (folder.path.empty()) {
    std::cerr << title
              << ": cannot tell the folder it was started in: " << noWorkingFolder.message()
              << '\n';
    return 1;
  }
  try {
    return play(title, line, folder);
  } catch (const NoWindow& e) {
    std::cerr << title << ": cannot open a window: " << e.what() << '\n';
  } catch (const std::exception& e) {
    std::cerr << title << ": " << e.what() << '\n';
  }
  return 1;
}
