// The tray icon and pop-up menus.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class Tray {
 public:
  Tray() = default;
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;
  virtual ~Tray() = default;
};

}  // namespace rt
