// Reading the game's files with the system's own calls, so that a failure
// carries the system's own text: errno's on Linux, FormatMessage's on
// Windows.
#include "bitmap/GameFiles.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <algorithm>
#include <string>
#include <system_error>

#include "bitmap/Bitmap.h"
#include "bitmap/Error.h"
#include "bitmap/FileNames.h"
#include "bitmap/PathText.h"

namespace scene {
namespace {

// Larger than any picture the reader accepts (kMaxPicturePixels at 32 bits),
// so a device or a runaway file ends the read.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 30;

#ifdef _WIN32
using SystemError = DWORD;

std::string utf8(const wchar_t* text, int length) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(bytes, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
  return out;
}

// The system's message for the error, in the user's language.
std::string untrimmedSystemText(SystemError error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) {
    return "System error " + std::to_string(error);
  }
  std::string out = utf8(text, static_cast<int>(length));
  LocalFree(text);
  return out;
}

SystemError lastError() {
  return GetLastError();
}

// The file opened for reading with writing by others denied, as the game
// opens its pictures: a file another program is writing fails to open.
class ReadOnlyFile final {
 public:
  explicit ReadOnlyFile(const std::filesystem::path& path)
      : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile() {
    if (isOpen()) {
      CloseHandle(handle_);
    }
  }
  bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

  // The size the system gives a plain file; 0 for anything else.
  bool sizeHint(std::size_t& bytes) const {
    bytes = 0;
    LARGE_INTEGER size{};
    if (GetFileType(handle_) == FILE_TYPE_DISK && GetFileSizeEx(handle_, &size) &&
        size.QuadPart > 0) {
      bytes = static_cast<std::size_t>(std::min<long long>(size.QuadPart, kMaxFileBytes));
    }
    return true;
  }

  // Bytes read into `to` (0 at the end), or -1 on an error.
  long long read(std::uint8_t* to, std::size_t count) const {
    DWORD got = 0;
    const auto asked = static_cast<DWORD>(std::min<std::size_t>(count, DWORD{1} << 30));
    if (!ReadFile(handle_, to, asked, &got, nullptr)) {
      // A pipe whose writer is gone has simply ended.
      return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }
    return got;
  }

 private:
  HANDLE handle_;
};
#else
using SystemError = int;

std::string untrimmedSystemText(SystemError error) {
  return std::error_code(error, std::generic_category()).message();
}

SystemError lastError() {
  return errno;
}

// The file opened for reading; the descriptor is closed however the read ends.
class ReadOnlyFile final {
 public:
  explicit ReadOnlyFile(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile() {
    if (isOpen()) {
      ::close(fd_);
    }
  }
  bool isOpen() const { return fd_ >= 0; }

  // The size the system gives a regular file; 0 for anything else.
  bool sizeHint(std::size_t& bytes) const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
      return false;
    }
    bytes = S_ISREG(info.st_mode) && info.st_size > 0
                ? std::min(static_cast<std::size_t>(info.st_size), kMaxFileBytes)
                : 0;
    return true;
  }

  // Bytes read into `to` (0 at the end), or -1 on an error.
  long long read(std::uint8_t* to, std::size_t count) const {
    for (;;) {
      const ssize_t got = ::read(fd_, to, count);
      if (got >= 0 || errno != EINTR) {
        return got;
      }
    }
  }

 private:
  int fd_;
};
#endif

// The system's text for an error, without trailing blanks, line breaks and
// full stops, as the error box shows it.
std::string systemText(SystemError error) {
  std::string text = untrimmedSystemText(error);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

[[noreturn]] void cannotOpen(const std::filesystem::path& shownPath, SystemError error) {
  throw Error("Cannot open file \"" + pathText(shownPath) + "\". " + systemText(error));
}

}  // namespace

void readWholeFile(const std::filesystem::path& path, const std::filesystem::path& shownPath,
                   std::vector<std::uint8_t>& into) {
  const ReadOnlyFile file(path);
  if (!file.isOpen()) {
    cannotOpen(shownPath, lastError());
  }
  std::size_t expected = 0;
  if (!file.sizeHint(expected)) {
    cannotOpen(shownPath, lastError());
  }
  // Read to the end, whatever the size said: one read more finds it. The
  // buffer's storage is kept, so a file read again allocates nothing.
  std::vector<std::uint8_t>& bytes = into;
  bytes.resize(expected + 1);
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
    const long long got = file.read(bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      cannotOpen(shownPath, lastError());
    }
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
}

std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path,
                                        const std::filesystem::path& shownPath) {
  std::vector<std::uint8_t> bytes;
  readWholeFile(path, shownPath, bytes);
  return bytes;
}

void PictureReader::load(const std::filesystem::path& folder, std::string_view name,
                         Picture& into) {
  const std::filesystem::path file = resolveFileName(folder, name);
  try {
    readWholeFile(file, fileInFolder(folder, name), bytes_);
    decodeBitmapInto(bytes_, into);
  } catch (const Error& e) {
    // "Bitmap image is not valid" names no file: the error carries it.
    throw e.aboutFile(pathText(file));
  }
}

Picture loadPicture(const std::filesystem::path& folder, std::string_view name) {
  Picture picture;
  PictureReader().load(folder, name, picture);
  return picture;
}

}  // namespace scene
