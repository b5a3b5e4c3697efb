// Grids and progress bars on Win32, reached through the windows of Win32Windows on the user-interface thread.
#pragma once

#include "runtime/grid.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32Grids final : public Grids {
 public:
  explicit Win32Grids(Win32Windows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] Win32Windows& windows_;
};

}  // namespace rt::win32
