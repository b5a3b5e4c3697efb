// In-memory list boxes: their items live in the controls of HeadlessWindows.
#pragma once

#include "runtime/list_box.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

class HeadlessListBoxes final : public ListBoxes {
 public:
  explicit HeadlessListBoxes(HeadlessWindows& windows) : windows_(windows) {}

  void ListBoxClear(ComponentRef listBox) override;
  void ListBoxAddItem(ComponentRef listBox, const Text& text, int value) override;
  Text ListBoxItemText(ComponentRef listBox, int index) override;

 private:
  HeadlessWindows& windows_;
};

}  // namespace rt::headless
