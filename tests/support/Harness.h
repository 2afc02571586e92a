// Runs a window headless in a temporary folder: a test writes the files it
// needs, types keys, advances time and looks at everything the game touched
// (platform/null/Headless.h, with a sound that records).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>

#include "Fakes.h"
#include "platform/null/Headless.h"

namespace testing_support {

// A fresh folder, removed with everything in it when the test ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(std::string_view name, std::span<const std::uint8_t> bytes) const;
  void write(std::string_view name, std::string_view text) const;
  void remove(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

// What a harness builds first: the folder its form reads from.
struct InTempFolder {
  TempFolder folder;
};

// The headless game with the tests' recording sound, in a folder of its own.
template <class FormT>
class Harness : public InTempFolder, public platform::null::Headless<FormT, RecordingSound> {
 public:
  template <class... Args>
  explicit Harness(Args&&... args)
      : platform::null::Headless<FormT, RecordingSound>(folder.path(), "roofjump",
                                                        std::forward<Args>(args)...) {}
};

}  // namespace testing_support
