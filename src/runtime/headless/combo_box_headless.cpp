/*
 * Keeps each combo box's items and selection in its ControlState, reached through
 * HeadlessWindows::At. Each method takes the controls' lock first and holds it to its end, because
 * the reference from At is used under it.
 */
#include "runtime/headless/combo_box_headless.h"

namespace rt::headless {

void HeadlessComboBoxes::ComboClear(ComponentRef combo) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(combo);
  s.items.clear();
  // The old index would point into a list that is gone.
  s.selected = -1;
}

void HeadlessComboBoxes::ComboAddItem(ComponentRef combo, const Text& text) {
  auto lock = windows_.LockControls();
  windows_.At(combo).items.push_back(text);
}

int HeadlessComboBoxes::ComboItemCount(ComponentRef combo) {
  auto lock = windows_.LockControls();
  return static_cast<int>(windows_.At(combo).items.size());
}

Text HeadlessComboBoxes::ComboItemText(ComponentRef combo, int index) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(combo);
  if (index < 0 || index >= static_cast<int>(s.items.size())) return {};
  return s.items[static_cast<std::size_t>(index)];
}

void HeadlessComboBoxes::ComboSelectByText(ComponentRef combo, const Text& text) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(combo);
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    // The whole text must be equal; of duplicates the first wins, and without a match the
    // selection stays.
    if (s.items[i] == text) {
      s.selected = static_cast<int>(i);
      return;
    }
  }
}

}  // namespace rt::headless
