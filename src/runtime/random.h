// Random whole numbers.
#pragma once

namespace rt {

class Random {
 public:
  Random() = default;
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;
  virtual ~Random() = default;

  // Seeds the generator from the clock.
  virtual void SeedRandom() = 0;
  // A whole number from `low` to `high`, both included, each equally likely.
  virtual int RandomInRange(int low, int high) = 0;
};

}  // namespace rt
