// Counts the program's calls of the global allocation function while `counting` is set, and,
// while `watchingFrees` is set, counts the freed blocks that still hold one of the watched byte
// strings. It replaces those functions for the whole program, so one source file of a program
// includes it.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_count {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// The byte strings looked for in each block freed while `watchingFrees` is set; set them before.
struct Needle {
  const void* bytes = nullptr;
  std::size_t size = 0;
};
inline constexpr int kMaxNeedles = 4;
inline Needle needles[kMaxNeedles];
inline std::atomic<bool> watchingFrees{false};
inline std::atomic<long> freedHoldingNeedle{0};

inline void CheckFreed(void* p, std::size_t size) {
  if (p == nullptr || !watchingFrees.load(std::memory_order_relaxed)) return;
  for (const Needle& needle : needles) {
    if (needle.size == 0 || needle.size > size) continue;
    const auto* begin = static_cast<const unsigned char*>(p);
    const auto* from = static_cast<const unsigned char*>(needle.bytes);
    if (std::search(begin, begin + size, from, from + needle.size) != begin + size) {
      freedHoldingNeedle.fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
}

}  // namespace allocation_count

void* operator new(std::size_t size) {
  if (allocation_count::counting.load(std::memory_order_relaxed)) {
    allocation_count::allocations.fetch_add(1, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
#ifdef _WIN32
  if (p != nullptr) allocation_count::CheckFreed(p, _msize(p));
#else
  if (p != nullptr) allocation_count::CheckFreed(p, malloc_usable_size(p));
#endif
  std::free(p);
}
void operator delete(void* p, std::size_t size) noexcept {
  allocation_count::CheckFreed(p, size);
  std::free(p);
}
