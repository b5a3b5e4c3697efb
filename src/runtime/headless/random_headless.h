// Random numbers for tests: the shared generator with a seed that counts the seedings, or
// scripted values; every seeding and draw is recorded.
#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "runtime/random.h"
#include "runtime/random_source.h"

namespace rt::headless {

class HeadlessRandom final : public Random {
 public:
  struct Draw {
    int low;
    int high;
    int value;
    bool seeded;  // whether SeedRandom had been called before it
  };

  // The next draws give these values, in order, whatever their range.
  void ScriptDraws(std::vector<int> values);
  int Seedings();
  std::vector<Draw> Draws();

  void SeedRandom() override;
  int RandomInRange(int low, int high) override;

 private:
  std::mutex mutex_;
  RandomSource source_;
  int seedings_ = 0;
  std::deque<int> scripted_;
  std::vector<Draw> draws_;
};

}  // namespace rt::headless
