// Large blocks kept for the next allocation. Windows hands every block over
// half a megabyte back to the system when it is freed, and the next one comes
// fresh from the system, each page zeroed on first touch. The game frees and
// allocates a picture's worth of memory on every tick of the fall (the file
// read and the picture decoded, a megabyte each): kept, those blocks cost
// nothing the next time. A handful of freed large blocks wait here for an
// allocation they suit; the rest go back as before.
//
// Linked into the programs (roofjump.exe, the benchmark), it replaces the
// global operator new and delete for the whole program.
#include <malloc.h>
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Blocks from this size on are kept; at most this many, this much in all.
constexpr std::size_t kLarge = 256 * 1024;
constexpr std::size_t kKept = 8;
constexpr std::size_t kKeptBytes = 32 * 1024 * 1024;

struct Kept {
  SRWLOCK lock = SRWLOCK_INIT;
  std::array<void*, kKept> blocks{};
  std::size_t bytes = 0;
};

Kept& kept() {
  static Kept k;  // never destroyed before the last delete
  return k;
}

void* take(std::size_t size) {
  Kept& k = kept();
  AcquireSRWLockExclusive(&k.lock);
  void* found = nullptr;
  for (void*& block : k.blocks) {
    // A block that fits without wasting more than the request itself.
    if (block != nullptr) {
      const std::size_t capacity = _msize(block);
      if (capacity >= size && capacity <= 2 * size) {
        found = block;
        block = nullptr;
        k.bytes -= capacity;
        break;
      }
    }
  }
  ReleaseSRWLockExclusive(&k.lock);
  return found;
}

bool keep(void* block) {
  const std::size_t capacity = _msize(block);
  if (capacity < kLarge) {
    return false;
  }
  Kept& k = kept();
  AcquireSRWLockExclusive(&k.lock);
  bool kept = false;
  if (k.bytes + capacity <= kKeptBytes) {
    for (void*& slot : k.blocks) {
      if (slot == nullptr) {
        slot = block;
        k.bytes += capacity;
        kept = true;
        break;
      }
    }
  }
  ReleaseSRWLockExclusive(&k.lock);
  return kept;
}

void* allocate(std::size_t size) {
  if (size >= kLarge) {
    if (void* block = take(size)) {
      return block;
    }
  }
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

void release(void* block) noexcept {
  if (block != nullptr && !keep(block)) {
    std::free(block);
  }
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* block) noexcept {
  release(block);
}
void operator delete[](void* block) noexcept {
  release(block);
}
void operator delete(void* block, std::size_t) noexcept {
  release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  release(block);
}
