// WMI on Win32: queries of the system's management classes through COM.
//
// Each call hands its query to a helper thread in COM's multithreaded apartment (so no COM object
// crosses apartments), which connects with IWbemLocator, sets the impersonation level on the
// proxies, enumerates the class's instances forward only, each Next bounded in time, and reads
// the asked properties into plain values. The helper stays for the next call. The caller waits
// at most kCallLimitMs, on the user-interface thread serving the messages other threads send
// there. A call that runs out of time gives no instance; its helper is left to end by itself once
// WMI lets it go (a connection waits for WMI at most its own maximum, a Next at most what is left
// of the call's time), and the next call starts a helper of its own.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>

#include "runtime/wmi.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class WmiWorker;

class Win32Wmi final : public Wmi {
 public:
  // Waits on the user-interface thread go through `uiThread` so that they keep serving the calls
  // other threads send there.
  explicit Win32Wmi(const UiThread& uiThread) : uiThread_(uiThread) {}
  ~Win32Wmi() override;

  std::vector<WmiInstance> InstancesOf(const Text& className,
                                       std::span<const Text> properties) override;

  // The longest one call waits for WMI.
  static constexpr DWORD kCallLimitMs = 8000;

 private:
  const UiThread& uiThread_;
  std::mutex mutex_;
  std::shared_ptr<WmiWorker> idle_;  // the helper of the last call that answered
};

}  // namespace rt::win32
