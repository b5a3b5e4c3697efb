// Random whole numbers on Win32, seeded from the clock.
#pragma once

#include <mutex>

#include "runtime/random.h"
#include "runtime/random_source.h"

namespace rt::win32 {

class Win32Random final : public Random {
 public:
  void SeedRandom() override;
  int RandomInRange(int low, int high) override;

 private:
  std::mutex mutex_;
  RandomSource source_;
};

}  // namespace rt::win32
