// Combo boxes on Win32, reached through the windows of Win32Windows on the user-interface thread.
#pragma once

#include "runtime/combo_box.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32ComboBoxes final : public ComboBoxes {
 public:
  explicit Win32ComboBoxes(Win32Windows& windows) : windows_(windows) {}

  void ComboClear(ComponentRef combo) override;
  void ComboAddItem(ComponentRef combo, const Text& text) override;
  int ComboItemCount(ComponentRef combo) override;
  Text ComboItemText(ComponentRef combo, int index) override;
  void ComboSelectByText(ComponentRef combo, const Text& text) override;

 private:
  Win32Windows& windows_;
};

}  // namespace rt::win32
