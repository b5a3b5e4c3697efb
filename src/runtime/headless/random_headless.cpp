/*
 * Draws take scripted values while there are some, then numbers from source_; both kinds are
 * recorded in draws_.
 */
#include "runtime/headless/random_headless.h"

namespace rt::headless {

void HeadlessRandom::ScriptDraws(std::vector<int> values) {
  std::lock_guard lock(mutex_);
  // Replaces scripted values that are still waiting.
  scripted_.assign(values.begin(), values.end());
}

int HeadlessRandom::Seedings() {
  std::lock_guard lock(mutex_);
  return seedings_;
}

std::vector<HeadlessRandom::Draw> HeadlessRandom::Draws() {
  std::lock_guard lock(mutex_);
  return draws_;
}

void HeadlessRandom::SeedRandom() {
  std::lock_guard lock(mutex_);
  ++seedings_;
  // The first seeding uses 1, the second 2, so a run repeats exactly while separate seedings
  // differ.
  source_.Seed(static_cast<std::uint64_t>(seedings_));
}

int HeadlessRandom::RandomInRange(int low, int high) {
  std::lock_guard lock(mutex_);
  int value = 0;
  if (!scripted_.empty()) {
    value = scripted_.front();
    scripted_.pop_front();
  } else {
    value = source_.InRange(low, high);
  }
  draws_.push_back({low, high, value, seedings_ > 0});
  return value;
}

}  // namespace rt::headless
