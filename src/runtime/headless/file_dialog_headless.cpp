/*
 * Plays the user from a queue: AnswerNextOpenDialog appends an answer, and ShowOpenFileDialog
 * takes the front one and returns at once. The controls' lock guards the queue, the count and the
 * chosen name.
 */
#include "runtime/headless/file_dialog_headless.h"

namespace rt::headless {

bool HeadlessFileDialogs::ShowOpenFileDialog(ComponentRef dialog) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(dialog);
  ++shown_;
  std::optional<Text> answer;
  if (!answers_.empty()) {
    answer = std::move(answers_.front());
    answers_.pop_front();
  }
  // An empty queue and a queued nullopt both end here, with the earlier file name kept.
  if (!answer) return false;
  s.text = *answer;
  return true;
}

Text HeadlessFileDialogs::FileDialogFileName(ComponentRef dialog) {
  auto lock = windows_.LockControls();
  return windows_.At(dialog).text;
}

void HeadlessFileDialogs::AnswerNextOpenDialog(std::optional<Text> file) {
  auto lock = windows_.LockControls();
  answers_.push_back(std::move(file));
}

int HeadlessFileDialogs::OpenDialogsShown() {
  auto lock = windows_.LockControls();
  return shown_;
}

}  // namespace rt::headless
