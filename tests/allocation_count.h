// Counts the program's calls of the global allocation function while `counting` is set. It
// replaces that function for the whole program, so one source file of a program includes it.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_count {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

}  // namespace allocation_count

void* operator new(std::size_t size) {
  if (allocation_count::counting.load(std::memory_order_relaxed)) {
    allocation_count::allocations.fetch_add(1, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
