// Where the game plays: a named folder, the installed data, a build's
// pictures, or the working folder.
#include "program/PlayFolder.h"

#include <system_error>

#include "bitmap/PathText.h"

namespace fs = std::filesystem;

PlayFolder choosePlayFolder(std::string_view named, const fs::path& program,
                            const fs::path& dataFromProgram, const fs::path& assetsFromProgram,
                            const fs::path& workingFolder) {
  if (!named.empty()) {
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
      return {{}, "no such folder: " + quoted};
    }
    if (error) {
      return {{}, "cannot look at " + quoted + ": " + error.message()};
    }
    if (status.type() != fs::file_type::directory) {
      return {{}, "not a folder: " + quoted};
    }
    // Named as the system knows it, for --verbose: no "..", no links.
    const fs::path real = fs::canonical(folder, error);
    return {error ? folder : real, ""};
  }
  if (!program.empty()) {
    // The installed data wins: an installed game never plays a build's pictures.
    for (const fs::path& beside : {dataFromProgram, assetsFromProgram}) {
      const fs::path folder = (program.parent_path() / beside).lexically_normal();
      std::error_code error;
      if (fs::is_directory(folder, error)) {
        return {folder, ""};
      }
    }
  }
  return {workingFolder, ""};
}
