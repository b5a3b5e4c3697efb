// Hooks, cursor clipping, the foreground window and window positions on Win32.
#pragma once

#include "runtime/hooks.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class Win32Hooks final : public Hooks {
 public:
  // Waits on the user-interface thread go through `uiThread` so that they keep serving the calls
  // other threads send there.
  explicit Win32Hooks(const UiThread& uiThread) : uiThread_(uiThread) {}

 private:
  [[maybe_unused]] const UiThread& uiThread_;
};

}  // namespace rt::win32
