// In-memory combo boxes: their items live in the controls of HeadlessWindows.
#pragma once

#include "runtime/combo_box.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

class HeadlessComboBoxes final : public ComboBoxes {
 public:
  explicit HeadlessComboBoxes(HeadlessWindows& windows) : windows_(windows) {}

  void ComboClear(ComponentRef combo) override;
  void ComboAddItem(ComponentRef combo, const Text& text) override;
  int ComboItemCount(ComponentRef combo) override;
  Text ComboItemText(ComponentRef combo, int index) override;
  void ComboSelectByText(ComponentRef combo, const Text& text) override;

 private:
  HeadlessWindows& windows_;
};

}  // namespace rt::headless
