// Processes on Win32: command lines started with CreateProcessA (GBK as it is), shell opens with
// ShellExecuteExW (GBK converted by code page 936), and sleeping.
#pragma once

#include "runtime/processes.h"
#include "runtime/win32/ui_thread.h"

namespace rt::win32 {

class Win32Processes final : public Processes {
 public:
  // Waits on the user-interface thread go through `uiThread` so that they keep serving the calls
  // other threads send there.
  explicit Win32Processes(const UiThread& uiThread) : uiThread_(uiThread) {}

  bool RunCommandLine(const Text& commandLine, bool wait, int showMode = kShowNormal) override;
  void SleepMilliseconds(int milliseconds) override;
  bool ShellOpen(int operation, const Text& file, const Text& parameters = {},
                 const Text& folder = {}) override;

 private:
  const UiThread& uiThread_;
};

}  // namespace rt::win32
