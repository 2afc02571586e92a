// The temporary folder.
#include "Harness.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "TempDir.h"
#include "bitmap/PathText.h"

namespace testing_support {

TempFolder::TempFolder() : path_(makeTempFolder("roofjump-")) {}

TempFolder::~TempFolder() {
  // The error_code overload reports failures instead of throwing, so the destructor never throws
  // and a folder it cannot remove stays behind.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(std::string_view name, std::span<const std::uint8_t> bytes) const {
  // Truncating means a broken picture written over a good one keeps none of the old bytes.
  std::ofstream out(path_ / scene::pathOfText(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Checked after the write, so both a failed open and a failed write throw.
  if (!out) {
    throw std::runtime_error("cannot write test file " + std::string(name));
  }
}

void TempFolder::write(std::string_view name, std::string_view text) const {
  write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void TempFolder::remove(std::string_view name) const {
  // A name that is not there returns false without throwing; other filesystem errors throw.
  std::filesystem::remove(path_ / scene::pathOfText(name));
}

}  // namespace testing_support
