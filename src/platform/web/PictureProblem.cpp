// The reader's reason for a picture file, read as the game reads it.
#include "platform/web/PictureProblem.h"

#include "bitmap/Bitmap.h"
#include "bitmap/Error.h"
#include "bitmap/GameFiles.h"

namespace platform::web {

std::string pictureProblem(const std::filesystem::path& file) {
  try {
    scene::decodeBitmap(scene::readWholeFile(file, file));
    return {};
  } catch (const scene::Error& e) {
    return e.reason().empty() ? std::string(e.what()) : std::string(e.reason());
  }
}

}  // namespace platform::web
