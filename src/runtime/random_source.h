// The random numbers behind SeedRandom and RandomInRange, the same in every backend: a 64-bit
// Mersenne Twister (its sequence is fixed by the C++ standard for a given seed) and a draw that
// gives every whole number of a range the same chance.
#pragma once

#include <cstdint>
#include <random>

namespace rt {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 1) : engine_(seed) {}

  void Seed(std::uint64_t seed) { engine_.seed(seed); }
  // A whole number from `low` to `high`, both included (bounds in either order).
  int InRange(int low, int high);

 private:
  std::mt19937_64 engine_;
};

}  // namespace rt
