// Counts the large allocations a test program makes, for the tests that the
// game's steady work allocates nothing large. Only the program that links
// LargeAllocations.cpp counts: it replaces that program's operator new.
#pragma once

#include <cstddef>

namespace testing_support {

// An allocation this big or bigger is large: a picture, a file's bytes.
inline constexpr std::size_t kLargeAllocationBytes = 64 * 1024;

// The large allocations made through operator new since the program started.
std::size_t largeAllocations();

}  // namespace testing_support
