/*
 * Keeps list box entries in the control's ControlState, under the controls lock, as two parallel
 * vectors: the texts in items and the numbers in itemValues.
 */
#include "runtime/headless/list_box_headless.h"

namespace rt::headless {

void HeadlessListBoxes::ListBoxClear(ComponentRef listBox) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(listBox);
  s.items.clear();
  // Emptied together with items, since an entry has the same index in both.
  s.itemValues.clear();
  s.selected = -1;
}

void HeadlessListBoxes::ListBoxAddItem(ComponentRef listBox, const Text& text, int value) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(listBox);
  s.items.push_back(text);
  s.itemValues.push_back(value);
}

Text HeadlessListBoxes::ListBoxItemText(ComponentRef listBox, int index) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(listBox);
  // An index outside the list gives an empty text.
  if (index < 0 || index >= static_cast<int>(s.items.size())) return {};
  return s.items[static_cast<std::size_t>(index)];
}

}  // namespace rt::headless
