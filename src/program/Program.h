// The roofjump program from its command line to its exit status, the same on
// every desktop: the options, the folder it plays in, --verbose's
// description and what each failure says. A platform supplies only what it
// alone can do (ProgramHost: where text goes, opening the game's window) and
// its main() builds that and calls runProgram.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "program/PlayFolder.h"
#include "scene/Form.h"
#include "scene/Framebuffer.h"
#include "scene/GameSession.h"
#include "scene/Text.h"

// No display, or one that refuses the game's window: the program says
// "cannot open a window: " and what the platform put here.
struct NoWindow : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The sound output in use, as --verbose names it.
struct AudioDriver {
  std::string name;     // "pulseaudio", "none"
  bool silent = false;  // no sound device: the game plays without sound
};

// Where the platform found a font face, as --verbose names it.
struct FontFound {
  std::string where;    // the file or the system's face; empty when none was found
  std::string whyNone;  // when none: why, if the platform can say
};

// The game opened on a platform: its window on screen (not shown yet), its
// form and its session, ready to start.
class OpenGame {
 public:
  virtual ~OpenGame() = default;

  virtual const scene::Form& form() const = 0;
  virtual scene::GameSession& session() = 0;
  // The game's own start-up (its FormCreate), run once by the session.
  virtual void startUp() = 0;
  // The platform's loop, until the window is closed.
  virtual void run() = 0;

  // What --verbose tells of the platform.
  virtual std::string videoDriver() const = 0;
  virtual scene::Rect screenArea() const = 0;  // the client area on screen
  virtual int scale() const = 0;
  // Why the window is not at the scale asked for; empty when it is.
  virtual std::string scaleNotice() const = 0;
  virtual AudioDriver audioDriver() const = 0;
  virtual FontFound fontFor(const scene::Font& font) const = 0;
};

class ProgramHost {
 public:
  virtual ~ProgramHost() = default;

  // Standard output and standard error: whole lines, newlines included.
  virtual void writeOutput(std::string_view text) = 0;
  virtual void writeError(std::string_view text) = 0;
  // What stops the program, a line or two with no newline at the end: on
  // standard error as "title: text"; a platform where the player may have no
  // standard error to read shows it elsewhere too.
  virtual void tellFailure(const std::string& title, const std::string& text);

  // The game in `folder`, every pixel `scale` x `scale` (0: the desktop's).
  // Throws NoWindow when there is no display or it refuses the window, and
  // any other std::exception for anything else that stops the game.
  virtual std::unique_ptr<OpenGame> open(const std::filesystem::path& folder, int scale,
                                         const std::string& title) = 0;
};

// The folder the program was started in; empty, with why, when the system
// cannot tell (it was removed).
struct WorkingFolder {
  std::filesystem::path path;
  std::string error;
};
WorkingFolder currentWorkingFolder();

// What the program was started with.
struct ProgramStart {
  std::string title;                            // scene::programTitle of its name
  std::vector<std::string_view> args;           // after its name
  std::string_view version;                     // --version's and --verbose's
  OwnData own;                                  // where its own pictures and sounds are
  WorkingFolder working;                        // where it was started
  std::span<const std::string_view> gameFiles;  // the names of the game's files
};

// Runs the program: 0 when the window was closed, 1 when the game could not
// run, 2 for a wrong command line or a FOLDER that is not a folder.
int runProgram(const ProgramStart& start, ProgramHost& host);

// What --verbose tells: where the game plays and why, the drivers, the
// window, and where each face the game and its boxes draw in was found. One
// line each, each starting with "title: ".
std::string describeGame(const std::string& title, std::string_view version,
                         const PlayFolder& folder, const OpenGame& game);
