// WMI on Win32: queries of the system's management classes through COM.
//
// Each call runs on a helper thread of its own (in COM's multithreaded apartment, so no COM
// object crosses apartments): it connects with IWbemLocator, sets the impersonation level on the
// proxies, enumerates the class's instances forward only, each Next bounded in time, and reads
// the asked properties into plain values. The caller waits for it at most kCallLimitMs, on the
// user-interface thread serving the messages other threads send there. A call that runs out of
// time gives no instance; its helper ends by itself once WMI answers (a connection waits for
// WMI at most its own maximum, a Next at most what is left of the call's time).
#pragma once

#include <windows.h>

#include "runtime/wmi.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class Win32Wmi final : public Wmi {
 public:
  // Waits on the user-interface thread go through `uiThread` so that they keep serving the calls
  // other threads send there.
  explicit Win32Wmi(const UiThread& uiThread) : uiThread_(uiThread) {}

  std::vector<WmiInstance> InstancesOf(const Text& className,
                                       std::span<const Text> properties) override;

  // The longest one call waits for WMI.
  static constexpr DWORD kCallLimitMs = 8000;

 private:
  const UiThread& uiThread_;
};

}  // namespace rt::win32
