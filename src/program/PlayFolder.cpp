// Where the game plays: a named folder, the folder it was started in when
// that holds the game's files, the installed data, a build's pictures, or the
// folder it was started in after all.
#include "program/PlayFolder.h"

#include <system_error>

#include "bitmap/FileNames.h"
#include "bitmap/PathText.h"

namespace fs = std::filesystem;

namespace {

PlayFolder namedFolder(std::string_view named, const fs::path& workingFolder) {
  // The name is UTF-8, whatever the system's own encoding of paths.
  fs::path folder = workingFolder / scene::pathOfText(named);
#ifdef _WIN32
  // Windows looks past a final separator ("notes.txt\" is the file), or
  // not, depending on the call: looked at without it, a file named as a
  // folder is always "not a folder".
  if (!folder.has_filename() && folder.has_relative_path()) {
    folder = folder.parent_path();
  }
#endif
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  // Built in steps: "'" + name + "'" trips GCC 12's false -Wrestrict at -O3.
  std::string quoted = "'";
  quoted.append(named).push_back('\'');
  if (status.type() == fs::file_type::not_found) {
    return {{}, "no such folder: " + quoted, ""};
  }
  if (error) {
    return {{}, "cannot look at " + quoted + ": " + error.message(), ""};
  }
  if (status.type() != fs::file_type::directory) {
    return {{}, "not a folder: " + quoted, ""};
  }
  // Named as the system knows it, for --verbose: no "..", no links.
  const fs::path real = fs::canonical(folder, error);
  return {error ? folder : real, "", "named on the command line"};
}

}  // namespace

std::string heldGameFile(const fs::path& folder, std::span<const std::string_view> gameFiles) {
  std::size_t first = gameFiles.size();
  std::string held;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = scene::pathText(it->path().filename());
    for (std::size_t i = 0; i < first; ++i) {
      std::error_code notAFile;
      if (scene::sameFileName(name, gameFiles[i]) && it->is_regular_file(notAFile)) {
        first = i;
        held = name;
        break;
      }
    }
  }
  return held;
}

PlayFolder choosePlayFolder(std::string_view named, const OwnData& own,
                            const fs::path& workingFolder,
                            std::span<const std::string_view> gameFiles) {
  if (!named.empty()) {
    return namedFolder(named, workingFolder);
  }
  if (!workingFolder.empty()) {
    const std::string held = heldGameFile(workingFolder, gameFiles);
    if (!held.empty()) {
      return {workingFolder, "", "the folder it was started in, which holds " + held};
    }
  }
  if (!own.program.empty()) {
    for (const fs::path& beside : {own.dataFromProgram, own.assetsFromProgram}) {
      const fs::path folder = (own.program.parent_path() / beside).lexically_normal();
      std::error_code error;
      if (fs::is_directory(folder, error)) {
        return {folder, "",
                "the game's own, since the folder it was started in holds none of its files"};
      }
    }
  }
  return {workingFolder, "",
          "the folder it was started in, since the game's own folder is not there"};
}
