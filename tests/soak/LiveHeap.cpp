// Replaces the global operator new and delete of the soak test program with
// ones that keep a running count. The counts are the only global state here,
// and they exist for the test alone: the program is single-threaded.
#include "LiveHeap.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

soak::HeapUse live;

void* allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  live.bytes += malloc_usable_size(p);
  ++live.blocks;
  return p;
}

void release(void* p) noexcept {
  if (p == nullptr) {
    return;
  }
  live.bytes -= malloc_usable_size(p);
  --live.blocks;
  std::free(p);
}

}  // namespace

namespace soak {

HeapUse liveHeap() {
  return live;
}

}  // namespace soak

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}
