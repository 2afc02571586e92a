// A fresh, empty temporary folder for a test: mkdtemp where the system has
// it; on Windows a random name made with create_directory, which fails when
// the name is taken, so two tests never share a folder either way.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bitmap/PathText.h"

namespace testing_support {

inline std::filesystem::path makeTempFolder(std::string_view prefix) {
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
#ifdef _WIN32
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path folder =
        temp / (std::string(prefix) + std::to_string(random() % 1000000000));
    if (std::filesystem::create_directory(folder)) {
      return folder;
    }
  }
  throw std::runtime_error("cannot make a temporary folder in " + scene::pathText(temp));
#else
  std::string pattern = (temp / (std::string(prefix) + "XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  return pattern;
#endif
}

}  // namespace testing_support
