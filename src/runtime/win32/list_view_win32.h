// List views on Win32, reached through the windows of Win32Windows on the user-interface thread.
#pragma once

#include "runtime/list_view.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32ListViews final : public ListViews {
 public:
  explicit Win32ListViews(Win32Windows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] Win32Windows& windows_;
};

}  // namespace rt::win32
