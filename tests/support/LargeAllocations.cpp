// Replaces the global operator new and delete of the test program that links
// it with ones that count the large allocations. The count is the only global
// state here, and it exists for the tests alone: they run on one thread.
#include "LargeAllocations.h"

#include <cstdlib>
#include <new>

namespace {

std::size_t large = 0;

void* allocate(std::size_t size) {
  if (size >= testing_support::kLargeAllocationBytes) {
    ++large;
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return p;
}

}  // namespace

namespace testing_support {

std::size_t largeAllocations() {
  return large;
}

}  // namespace testing_support

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
