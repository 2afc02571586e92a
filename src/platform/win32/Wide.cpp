// UTF-8 and UTF-16 through Windows' own conversions.
#include "platform/win32/Wide.h"

#include <windows.h>

namespace platform::win32 {

// Both conversions run twice: first with no buffer, to learn how many UTF-16 units the text needs,
// then into a string of exactly that length. Empty text returns at once without calling Windows.
std::wstring wide(std::string_view utf8Text) {
  if (utf8Text.empty()) {
    return {};
  }
  const int size = static_cast<int>(utf8Text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), size, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8Text.data(), size, out.data(), length);
  return out;
}

// The same two passes as wide(), measuring and then filling, through WideCharToMultiByte.
std::string utf8(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

std::string systemMessage(unsigned long error) {
  wchar_t* buffer = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER, Windows allocates the text itself and stores its address
  // through the cast pointer, which is why LocalFree follows.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // No system text for the code gives "error N" instead.
  std::string text = length == 0 ? "error " + std::to_string(error) : utf8({buffer, length});
  LocalFree(buffer);
  // System messages end in a line break; trailing CR, LF and spaces are trimmed away.
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace platform::win32
