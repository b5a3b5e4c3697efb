// File dialogs on Win32: the common open-file dialog, owned by the window that holds the
// component, on the user-interface thread.
#pragma once

#include "runtime/file_dialog.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32FileDialogs final : public FileDialogs {
 public:
  explicit Win32FileDialogs(Win32Windows& windows) : windows_(windows) {}

  bool ShowOpenFileDialog(ComponentRef dialog) override;
  Text FileDialogFileName(ComponentRef dialog) override;

 private:
  Win32Windows& windows_;
};

}  // namespace rt::win32
