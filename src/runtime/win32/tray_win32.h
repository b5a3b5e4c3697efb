// The tray icon and pop-up menus on Win32, owned by the windows of Win32Windows.
#pragma once

#include "runtime/tray.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32Tray final : public Tray {
 public:
  explicit Win32Tray(Win32Windows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] Win32Windows& windows_;
};

}  // namespace rt::win32
