// Counts what the program holds on the heap right now, through its own
// operator new and delete, so a long run can tell whether memory grows.
#pragma once

#include <cstddef>

namespace soak {

struct HeapUse {
  std::size_t bytes = 0;   // usable bytes of every live allocation
  std::size_t blocks = 0;  // live allocations
};

// What is allocated through operator new and not yet deleted.
HeapUse liveHeap();

}  // namespace soak
