// roofjump on Windows: the Win32 window, sound, text and message loop under
// the program's own flow (program/Program.h).
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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
#include "program/Program.h"
#include "scene/GameSession.h"
#include "scene/ProgramTitle.h"

namespace {

namespace win32 = platform::win32;
using win32::Stream;

// The running program's own file, for finding the data installed beside it.
std::filesystem::path programFile() {
  // The buffer starts at MAX_PATH wide characters. GetModuleFileNameW returns the number of
  // characters it copied, and it returns the full buffer size when it had to cut the path short,
  // so only a shorter length proves the whole path fit.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // Failure gives an empty path. OwnData.program is then empty, so choosePlayFolder skips the
    // game's own data folders, and the title falls back to "roofjump" when no argv[0] is available
    // either.
    if (length == 0) {
      return {};
    }
    // Resizing to the returned length drops the unused null characters after the path.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    // The path did not fit, so retry with double the room (260, 520, 1040, ...) until it does.
    path.resize(path.size() * 2);
  }
}

// The game on Windows: the sound, the window with its elements and timers
// (which count from here), the boxes and the loop the window's messages go to.
class Win32Game final : public OpenGame {
 public:
  // Members are built in declaration order, so sound_ and clock_ exist before form_ takes them.
  // The optional members are emplaced in the body, each from the ones before it: window from the
  // form, boxes from the window, session from form, boxes and refresh rate, loop from all of
  // these.
  Win32Game(const std::filesystem::path& folder, int scale, const std::string& title)
      : sound_(folder), form_({clock_, sound_, folder}) {
    try {
      // Only a std::runtime_error from building the window becomes NoWindow, which runProgram
      // reports as "cannot open a window: ". Other exceptions pass through unchanged.
      window_.emplace(form_.window(), title, win32::MessageLoop::windowProcedure, scale);
    } catch (const std::runtime_error& e) {
      throw NoWindow(e.what());
    }
    boxes_.emplace(text_, window_->screenArea(), window_->program());
    session_.emplace(form_, *boxes_, text_, scene::FramePacer::refreshOf(window_->refreshRateHz()),
                     title);
    loop_.emplace(*session_, clock_, *window_, *boxes_);
  }

  const scene::Form& form() const override { return form_; }
  scene::GameSession& session() override { return *session_; }
  void startUp() override { form_.FormCreate(); }
  void run() override { loop_->run(); }

  std::string videoDriver() const override { return "win32"; }
  scene::Rect screenArea() const override { return window_->screenArea(); }
  int scale() const override { return window_->scale(); }
  std::string scaleNotice() const override { return window_->scaleNotice(); }
  AudioDriver audioDriver() const override { return {sound_.driver(), sound_.driver() == "none"}; }
  FontFound fontFor(const scene::Font& font) const override {
    const std::string chosen = text_.faceFor(font);
    // An empty face name gives an empty `where`, which describeGame prints as "none found". This
    // platform never fills `whyNone`.
    return {chosen.empty() ? "" : "GDI's \"" + chosen + "\"", ""};
  }

 private:
  win32::WavePlayer sound_;
  win32::GdiText text_;
  win32::QpcClock clock_;
  // Declared after sound_ and clock_ because its initialiser takes them, and members are
  // constructed in declaration order.
  TForm1 form_;
  // These are optional so they can be built in order inside the constructor body. They are
  // destroyed in reverse order, loop_ first and window_ last, so no member outlives one it was
  // built from.
  std::optional<win32::GameWindow> window_;
  std::optional<win32::ErrorBoxWindows> boxes_;
  std::optional<scene::GameSession> session_;
  std::optional<win32::MessageLoop> loop_;
};

class Win32Host final : public ProgramHost {
 public:
  void writeOutput(std::string_view text) override { win32::write(Stream::Output, text); }
  void writeError(std::string_view text) override { win32::write(Stream::Error, text); }
  // Standard error where there is one; a message box where nothing else
  // would ever show the player what went wrong.
  void tellFailure(const std::string& title, const std::string& text) override {
    // When writing to standard error reports failure, the same title and text go to an error
    // message box instead.
    if (!win32::write(Stream::Error, title + ": " + text + "\n")) {
      MessageBoxW(nullptr, win32::wide(text).c_str(), win32::wide(title).c_str(),
                  MB_OK | MB_ICONERROR);
    }
  }
  std::unique_ptr<OpenGame> open(const std::filesystem::path& folder, int scale,
                                 const std::string& title) override {
    return std::make_unique<Win32Game>(folder, scale, title);
  }
};

}  // namespace

// The parameters are ignored; the command line is read again so that CommandLineToArgvW can split
// it into separate arguments.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    // Each argument is converted to UTF-8, the encoding the rest of the program parses and prints.
    arguments.push_back(win32::utf8(argv[i]));
  }
  // The array is freed only after every string has been copied into `arguments`.
  LocalFree(argv);
  // argv[0] names the program when present; otherwise the executable's file name is used. If both
  // are empty, the title becomes "roofjump".
  const std::string program =
      !arguments.empty() ? arguments.front() : win32::utf8(programFile().filename().native());
  // These views point into `arguments`, which lives until runProgram returns.
  std::vector<std::string_view> args(arguments.begin(), arguments.end());
  if (!args.empty()) {
    args.erase(args.begin());  // the program's own name
  }
  Win32Host host;
  return runProgram({scene::programTitle(program.empty() ? "roofjump" : program),
                     std::move(args),
                     ROOFJUMP_VERSION,
                     {programFile(), ROOFJUMP_DATA_FROM_PROGRAM, ROOFJUMP_ASSETS_FROM_PROGRAM},
                     currentWorkingFolder(),
                     gameFileNames()},
                    host);
}
