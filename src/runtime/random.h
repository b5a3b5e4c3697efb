// Random numbers.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Random {
 public:
  Random() = default;
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;
  virtual ~Random() = default;
};

}  // namespace rt
