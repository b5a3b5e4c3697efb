// The console: its text colour.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;
};

}  // namespace rt
