// roofjump on Windows: the game window, its start-up, and the loop that runs
// it until the window is closed.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/Unit1.h"
#include "platform/win32/Console.h"
#include "platform/win32/ErrorBoxWindows.h"
#include "platform/win32/GameWindow.h"
#include "platform/win32/GdiText.h"
#include "platform/win32/MessageLoop.h"
#include "platform/win32/QpcClock.h"
#include "platform/win32/WavePlayer.h"
#include "platform/win32/Wide.h"
#include "program/CommandLine.h"
#include "program/PlayFolder.h"
#include "scene/ErrorBoxLook.h"
#include "scene/EventLoop.h"
#include "scene/GameSession.h"
#include "scene/ProgramTitle.h"

namespace {

using platform::win32::Stream;

// Standard error where there is one; a message box where nothing else would
// ever show the player what went wrong.
void tellError(const std::string& title, const std::string& text) {
  if (!platform::win32::write(Stream::Error, title + ": " + text + "\n")) {
    MessageBoxW(nullptr, platform::win32::wide(text).c_str(), platform::win32::wide(title).c_str(),
                MB_OK | MB_ICONERROR);
  }
}

std::string pathText(const std::filesystem::path& path) {
  return platform::win32::utf8(path.native());
}

// What --verbose tells: where the game plays and what it found there.
std::string describe(const std::string& title, const PlayFolder& folder,
                     const platform::win32::GameWindow& window,
                     const platform::win32::WavePlayer& sound, const platform::win32::GdiText& text,
                     const scene::Form& form) {
  std::ostringstream out;
  out << title << ": version " << ROOFJUMP_VERSION << '\n';
  out << title << ": playing in " << pathText(folder.path) << " (" << folder.why << ")\n";
  out << title << ": video driver win32\n";
  const scene::Rect area = window.screenArea();
  out << title << ": window " << area.width << " x " << area.height << " at (" << area.left << ", "
      << area.top << "), scale " << window.scale() << '\n';
  out << title << ": audio driver "
      << (sound.driver() == "none" ? "none (no sound device: silent)" : sound.driver()) << '\n';
  std::set<std::pair<std::string, int>> fonts{
      {scene::ErrorBoxLook::kFont.face, scene::ErrorBoxLook::kFont.heightPx}};
  for (const auto& element : form.elements()) {
    if (const auto* label = dynamic_cast<const scene::TextLabel*>(element.get())) {
      fonts.emplace(label->font().face, label->font().heightPx);
    }
  }
  std::set<std::string> told;
  for (const auto& [face, height] : fonts) {
    if (!told.insert(face).second) {
      continue;
    }
    const std::string chosen = text.faceFor({face, height});
    out << title << ": font \"" << face << "\": "
        << (chosen.empty() ? "none found; the built-in face stands in" : "GDI's \"" + chosen + "\"")
        << '\n';
  }
  return out.str();
}

// The running program's own file, for finding the data installed beside it.
std::filesystem::path programFile() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

int play(const std::string& title, const CommandLine& line, const PlayFolder& played) {
  const std::filesystem::path& folder = played.path;
  platform::win32::WavePlayer sound(folder);
  platform::win32::GdiText text;
  platform::win32::QpcClock clock;

  // The window with its elements and timers; the timers count from here.
  TForm1 form({clock, sound, folder});
  std::unique_ptr<platform::win32::MessageLoop> loop;
  std::unique_ptr<platform::win32::ErrorBoxWindows> boxes;
  std::unique_ptr<scene::GameSession> session;
  // The window's procedure reaches the loop through the window's user data,
  // set once the loop is there; until then Windows' defaults answer.
  platform::win32::GameWindow window(
      form.window(), title, platform::win32::MessageLoop::windowProcedure, nullptr, line.scale);
  if (!window.scaleNotice().empty()) {
    platform::win32::write(Stream::Error, title + ": " + window.scaleNotice() + "\n");
  }
  boxes = std::make_unique<platform::win32::ErrorBoxWindows>(text, window.screenArea(),
                                                             window.program());
  session = std::make_unique<scene::GameSession>(
      form, *boxes, text, scene::FramePacer::refreshOf(window.refreshRateHz()), title);
  loop = std::make_unique<platform::win32::MessageLoop>(*session, clock, *boxes);
  loop->attach(window);
  SetWindowLongPtrW(window.handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(loop.get()));
  if (line.verbose) {
    platform::win32::write(Stream::Error, describe(title, played, window, sound, text, form));
    session->loop().logErrors([](std::string_view logged) {
      platform::win32::write(Stream::Error, std::string(logged) + "\n");
    });
  }

  // Start-up runs before the window is first shown; if it fails, the box
  // comes first and the window when the box is closed.
  session->start([&form] { form.FormCreate(); });
  loop->run();
  SetWindowLongPtrW(window.handle(), GWLP_USERDATA, 0);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.push_back(platform::win32::utf8(argv[i]));
  }
  LocalFree(argv);
  const std::string program =
      !arguments.empty() ? arguments.front() : pathText(programFile().filename());
  const std::string title = scene::programTitle(program.empty() ? "roofjump" : program);
  const std::vector<std::string_view> args(arguments.begin() + std::min<std::ptrdiff_t>(argc, 1),
                                           arguments.end());
  const CommandLine line = parseCommandLine(args);
  if (!line.error.empty()) {
    tellError(title, line.error + "\nTry '" + title + " --help'.");
    return 2;
  }
  if (line.help) {
    platform::win32::write(Stream::Output, usageText(title));
    return 0;
  }
  if (line.version) {
    platform::win32::write(Stream::Output, versionText(title, ROOFJUMP_VERSION));
    return 0;
  }
  std::error_code noWorkingFolder;
  const std::filesystem::path workingFolder = std::filesystem::current_path(noWorkingFolder);
  const PlayFolder folder = choosePlayFolder(
      line.folder, {programFile(), ROOFJUMP_DATA_FROM_PROGRAM, ROOFJUMP_ASSETS_FROM_PROGRAM},
      workingFolder, gameFileNames());
  if (!folder.error.empty()) {
    tellError(title, folder.error);
    return 2;
  }
  if (folder.path.empty()) {
    tellError(title, "cannot tell the folder it was started in: " + noWorkingFolder.message());
    return 1;
  }
  try {
    return play(title, line, folder);
  } catch (const std::exception& e) {
    tellError(title, std::string("cannot open a window: ") + e.what());
  }
  return 1;
}
