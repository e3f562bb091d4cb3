#pragma once

// Counts every heap allocation of the benchmark program through a replaced global operator new, so a
// benchmark can report allocations per step. Include it in exactly one file of a benchmark program.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<std::size_t> allocations{0};

// Allocations so far; subtract two readings to count those in between.
inline std::size_t AllocationCount() {
  return allocations.load(std::memory_order_relaxed);
}

}  // namespace bench

// GCC pairs the replaced operators' malloc and free across inlining and warns, wrongly, that they mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
