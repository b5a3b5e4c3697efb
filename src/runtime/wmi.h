// WMI: queries of the system's management classes.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Wmi {
 public:
  Wmi() = default;
  Wmi(const Wmi&) = delete;
  Wmi& operator=(const Wmi&) = delete;
  virtual ~Wmi() = default;
};

}  // namespace rt
