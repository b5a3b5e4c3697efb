// Hooks, cursor clipping, the foreground window and window positions. Hook handles and record addresses are opaque pointer-sized values.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Hooks {
 public:
  Hooks() = default;
  Hooks(const Hooks&) = delete;
  Hooks& operator=(const Hooks&) = delete;
  virtual ~Hooks() = default;
};

}  // namespace rt
