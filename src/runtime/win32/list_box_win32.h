// List boxes on Win32, reached through the windows of Win32Windows on the user-interface thread.
#pragma once

#include "runtime/list_box.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32ListBoxes final : public ListBoxes {
 public:
  explicit Win32ListBoxes(Win32Windows& windows) : windows_(windows) {}

  void ListBoxClear(ComponentRef listBox) override;
  void ListBoxAddItem(ComponentRef listBox, const Text& text, int value) override;
  Text ListBoxItemText(ComponentRef listBox, int index) override;

 private:
  Win32Windows& windows_;
};

}  // namespace rt::win32
