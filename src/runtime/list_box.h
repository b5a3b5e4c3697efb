// List boxes: their item lists. The selected index is a property of the component
// (Windows::ListBoxSelectedIndex, -1 when nothing is selected), and a user's choice of an item
// delivers ListBoxSelectionChanged to the list box's handler.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

class ListBoxes {
 public:
  ListBoxes() = default;
  ListBoxes(const ListBoxes&) = delete;
  ListBoxes& operator=(const ListBoxes&) = delete;
  virtual ~ListBoxes() = default;

  // Removes every item; nothing is selected afterwards.
  virtual void ListBoxClear(ComponentRef listBox) = 0;
  // Appends an item with its text and value; the list keeps the order of the calls.
  virtual void ListBoxAddItem(ComponentRef listBox, const Text& text, int value = 0) = 0;
  // The text of the item at the 0-based index; "" for an index that names no item.
  virtual Text ListBoxItemText(ComponentRef listBox, int index) = 0;
};

}  // namespace rt
