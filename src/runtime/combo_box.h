// Combo boxes: their item lists and the selection by text. The selected index is a property of
// the component (Windows::ComboSelectedIndex).
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class ComboBoxes {
 public:
  ComboBoxes() = default;
  ComboBoxes(const ComboBoxes&) = delete;
  ComboBoxes& operator=(const ComboBoxes&) = delete;
  virtual ~ComboBoxes() = default;

  virtual void ComboClear(ComponentRef combo) = 0;
  virtual void ComboAddItem(ComponentRef combo, const Text& text) = 0;
  virtual int ComboItemCount(ComponentRef combo) = 0;
  // The item's text; "" for an index that names no item.
  virtual Text ComboItemText(ComponentRef combo, int index) = 0;
  // Selects the first item whose text equals `text`; no match leaves the selection alone.
  virtual void ComboSelectByText(ComponentRef combo, const Text& text) = 0;
};

}  // namespace rt
