// An in-memory tray icon and pop-up menus, beside the windows of HeadlessWindows.
#pragma once

#include "runtime/tray.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

class HeadlessTray final : public Tray {
 public:
  explicit HeadlessTray(HeadlessWindows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] HeadlessWindows& windows_;
};

}  // namespace rt::headless
