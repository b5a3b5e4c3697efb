// File dialogs on Win32, owned by the windows of Win32Windows.
#pragma once

#include "runtime/file_dialog.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32FileDialogs final : public FileDialogs {
 public:
  explicit Win32FileDialogs(Win32Windows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] Win32Windows& windows_;
};

}  // namespace rt::win32
