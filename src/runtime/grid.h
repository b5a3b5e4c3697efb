// Advanced grids and progress bars.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Grids {
 public:
  Grids() = default;
  Grids(const Grids&) = delete;
  Grids& operator=(const Grids&) = delete;
  virtual ~Grids() = default;
};

}  // namespace rt
