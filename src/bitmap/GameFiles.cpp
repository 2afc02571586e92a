// Reading the game's files. Plain POSIX calls, so that a failure carries the
// system's own text for its errno.
#include "bitmap/GameFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "bitmap/Bitmap.h"
#include "bitmap/Error.h"
#include "bitmap/FileNames.h"

namespace scene {
namespace {

// Larger than any picture the reader accepts (kMaxPicturePixels at 32 bits),
// so a device or a runaway file ends the read.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

// The system's text for an error, without trailing blanks, line breaks and
// full stops, as the error box shows it.
std::string systemText(int error) {
  std::string text = std::error_code(error, std::generic_category()).message();
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

[[noreturn]] void cannotOpen(const std::filesystem::path& shownPath, int error) {
  throw Error("Cannot open file \"" + shownPath.string() + "\". " + systemText(error));
}

// Closes the descriptor however the read ends.
class FileDescriptor final {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path,
                                        const std::filesystem::path& shownPath) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) {
    cannotOpen(shownPath, errno);
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) {
    cannotOpen(shownPath, errno);
  }
  // Read to the end, whatever the size said: one read more finds it.
  const std::size_t expected =
      S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  std::vector<std::uint8_t> bytes(std::min(expected, kMaxFileBytes) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > kMaxFileBytes) {
        // No picture we read is this big.
        throw Error("Bitmap image is not valid",
                    "file is over " + std::to_string(kMaxFileBytes) +
                        " bytes (1 GiB), larger than any picture the reader accepts");
      }
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      cannotOpen(shownPath, errno);
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

Picture loadPicture(const std::filesystem::path& folder, std::string_view name) {
  const std::filesystem::path file = resolveFileName(folder, name);
  try {
    return decodeBitmap(readWholeFile(file, folder / name)).picture;
  } catch (const Error& e) {
    // "Bitmap image is not valid" names no file: the error carries it.
    throw e.aboutFile(file.string());
  }
}

}  // namespace scene
