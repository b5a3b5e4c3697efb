// File dialogs: choosing a file to open or save.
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
};

}  // namespace rt
