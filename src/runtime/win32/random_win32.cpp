#include "runtime/win32/random_win32.h"

#include <windows.h>

namespace rt::win32 {

void Win32Random::SeedRandom() {
  // The wall clock to the 100 ns and the performance counter: two seedings never share a seed.
  FILETIME clock{};
  GetSystemTimeAsFileTime(&clock);
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  const std::uint64_t now = (static_cast<std::uint64_t>(clock.dwHighDateTime) << 32) | clock.dwLowDateTime;
  std::lock_guard lock(mutex_);
  source_.Seed(now ^ (static_cast<std::uint64_t>(counter.QuadPart) << 17));
}

int Win32Random::RandomInRange(int low, int high) {
  std::lock_guard lock(mutex_);
  return source_.InRange(low, high);
}

}  // namespace rt::win32
