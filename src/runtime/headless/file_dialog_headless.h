// In-memory file dialogs: a test answers each dialog before it is shown; the file chosen is the
// dialog control's text in HeadlessWindows.
#pragma once

#include <deque>
#include <optional>

#include "runtime/file_dialog.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

class HeadlessFileDialogs final : public FileDialogs {
 public:
  explicit HeadlessFileDialogs(HeadlessWindows& windows) : windows_(windows) {}

  bool ShowOpenFileDialog(ComponentRef dialog) override;
  Text FileDialogFileName(ComponentRef dialog) override;

  // --- The user ----------------------------------------------------------------------------
  // The answer to the next open-file dialog: a file's full path chooses it, nullopt cancels.
  // A dialog shown without an answer is cancelled.
  void AnswerNextOpenDialog(std::optional<Text> file);
  // The open-file dialogs shown so far.
  int OpenDialogsShown();

 private:
  HeadlessWindows& windows_;
  std::deque<std::optional<Text>> answers_;  // under the controls' lock
  int shown_ = 0;
};

}  // namespace rt::headless
