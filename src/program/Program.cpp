// The program's flow: the command line, the folder, the game, and what each
// failure says.
#include "program/Program.h"

#include <exception>
#include <map>
#include <sstream>
#include <system_error>

#include "bitmap/PathText.h"
#include "program/CommandLine.h"
#include "scene/Element.h"
#include "scene/ErrorBoxLook.h"

// The default reports to standard error only; a platform host may override it to show failures
// elsewhere as well.
void ProgramHost::tellFailure(const std::string& title, const std::string& text) {
  writeError(title + ": " + text + "\n");
}

// The error_code overload does not throw. On failure the path is empty and the message explains
// why, which runProgram reports if it needs this folder.
WorkingFolder currentWorkingFolder() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::current_path(error);
  if (error) {
    return {{}, error.message()};
  }
  return {std::move(path), ""};
}

std::string describeGame(const std::string& title, std::string_view version,
                         const PlayFolder& folder, const OpenGame& game) {
  std::ostringstream out;
  out << title << ": version " << version << '\n';
  out << title << ": playing in " << scene::pathText(folder.path) << " (" << folder.why << ")\n";
  out << title << ": video driver " << game.videoDriver() << '\n';
  const scene::Rect area = game.screenArea();
  out << title << ": window " << area.width << " x " << area.height << " at (" << area.left << ", "
      << area.top << "), scale " << game.scale() << '\n';
  const AudioDriver audio = game.audioDriver();
  out << title << ": audio driver " << audio.name
      << (audio.silent ? " (no sound device: silent)" : "") << '\n';
  // Each face once, in the order of their names, looked up at the smallest
  // height the game draws it in.
  std::map<std::string, int, std::less<>> faces{
      {scene::ErrorBoxLook::kFont.face, scene::ErrorBoxLook::kFont.heightPx}};
  // Only text labels add faces. emplace keeps the first height for each face and smaller ones
  // replace it: labels in one face at 16 and then 12 px are looked up at 12. The error box's font
  // is seeded first, so it is always listed.
  for (const auto& element : game.form().elements()) {
    if (const auto* label = dynamic_cast<const scene::TextLabel*>(element.get())) {
      const scene::Font& font = label->font();
      const auto [at, added] = faces.emplace(font.face, font.heightPx);
      if (!added && font.heightPx < at->second) {
        at->second = font.heightPx;
      }
    }
  }
  // The map is ordered, so faces print in the order of their names.
  for (const auto& [face, heightPx] : faces) {
    const FontFound found = game.fontFor({face, heightPx});
    out << title << ": font \"" << face << "\": ";
    if (!found.where.empty()) {
      out << found.where << '\n';
    } else {
      out << "none found" << (found.whyNone.empty() ? "" : " (" + found.whyNone + ")")
          << "; the built-in face stands in\n";
    }
  }
  return out.str();
}

namespace {

// The game from its window to its closing; 0 once the window is closed.
int play(const std::string& title, std::string_view version, const CommandLine& line,
         const PlayFolder& folder, ProgramHost& host) {
  // open may throw NoWindow or any other std::exception; runProgram catches both.
  const std::unique_ptr<OpenGame> game = host.open(folder.path, line.scale, title);
  if (const std::string notice = game->scaleNotice(); !notice.empty()) {
    host.writeError(title + ": " + notice + "\n");
  }
  scene::GameSession& session = game->session();
  // Set before start(), so the setting is already in force when start-up runs.
  session.setReducedMotion(line.reduceMotion);
  if (line.verbose) {
    host.writeError(describeGame(title, version, folder, *game));
    // Errors the loop logs go to standard error only when --verbose was given.
    session.loop().logErrors(
        [&host](std::string_view logged) { host.writeError(std::string(logged) + "\n"); });
  }
  // Start-up runs before the window is first shown; if it fails, the box
  // comes first and the window when the box is closed.
  session.start([&game] { game->startUp(); });
  // run() returns only when the window is closed, which is the only way play() returns 0.
  game->run();
  return 0;
}

}  // namespace

// A command-line error wins over --help and --version wherever it appears, so "--help --bogus"
// exits with 2. --help is checked before --version.
int runProgram(const ProgramStart& start, ProgramHost& host) {
  const std::string& title = start.title;
  const CommandLine line = parseCommandLine(start.args);
  if (!line.error.empty()) {
    host.tellFailure(title, line.error + "\nTry '" + title + " --help'.");
    return 2;
  }
  if (line.help) {
    host.writeOutput(usageText(title));
    return 0;
  }
  if (line.version) {
    host.writeOutput(versionText(title, start.version));
    return 0;
  }
  const PlayFolder folder =
      choosePlayFolder(line.folder, start.own, start.working.path, start.gameFiles);
  if (!folder.error.empty()) {
    host.tellFailure(title, folder.error);
    return 2;
  }
  // This is reached only when no folder was named, the working folder is unknown (empty), and
  // neither of the game's own folders exists.
  if (folder.path.empty()) {
    host.tellFailure(title, "cannot tell the folder it was started in: " + start.working.error);
    return 1;
  }
  try {
    return play(title, start.version, line, folder, host);
  } catch (const NoWindow& e) {
    host.tellFailure(title, std::string("cannot open a window: ") + e.what());
  } catch (const std::exception& e) {
    host.tellFailure(title, e.what());
  }
  return 1;
}
