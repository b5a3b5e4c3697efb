// Canvases and image buttons on Win32, reached through the windows of Win32Windows on the user-interface thread.
#pragma once

#include "runtime/canvas.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32Canvas final : public Canvas {
 public:
  explicit Win32Canvas(Win32Windows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] Win32Windows& windows_;
};

}  // namespace rt::win32
