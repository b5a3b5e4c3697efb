// WMI on Win32: queries of the system's management classes.
#pragma once

#include "runtime/wmi.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class Win32Wmi final : public Wmi {
 public:
  // Waits on the user-interface thread go through `uiThread` so that they keep serving the calls
  // other threads send there.
  explicit Win32Wmi(const UiThread& uiThread) : uiThread_(uiThread) {}

 private:
  [[maybe_unused]] const UiThread& uiThread_;
};

}  // namespace rt::win32
