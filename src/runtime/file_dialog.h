// File dialogs: components that show the system's dialog for choosing a file. Each keeps the full
// path of the file chosen last (FileDialogFileName), "" until one is chosen; a new instance of
// its window starts without one.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class FileDialogs {
 public:
  FileDialogs() = default;
  FileDialogs(const FileDialogs&) = delete;
  FileDialogs& operator=(const FileDialogs&) = delete;
  virtual ~FileDialogs() = default;

  // Shows the open-file dialog over the component's window, offering every file, and returns
  // when the user has closed it: true when a file was chosen, false when cancelled (the file
  // name then stays as it was). The program's current folder is left as it was.
  virtual bool ShowOpenFileDialog(ComponentRef dialog) = 0;
  virtual Text FileDialogFileName(ComponentRef dialog) = 0;
};

}  // namespace rt
