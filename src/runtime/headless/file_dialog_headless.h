// In-memory file dialogs: a test gives the answers.
#pragma once

#include "runtime/file_dialog.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

class HeadlessFileDialogs final : public FileDialogs {
 public:
  explicit HeadlessFileDialogs(HeadlessWindows& windows) : windows_(windows) {}

 private:
  [[maybe_unused]] HeadlessWindows& windows_;
};

}  // namespace rt::headless
