#include "runtime/random_source.h"

#include <utility>

namespace rt {

int RandomSource::InRange(int low, int high) {
  if (high < low) std::swap(low, high);
  // A range of ints holds at most 2^32 values, so the remainder of a 64-bit draw favours none of
  // them by more than one part in 2^32.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(engine_() % span));
}

}  // namespace rt
