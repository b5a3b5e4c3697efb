/*
 * Forwards each combo box call to the LayoutWindow that holds the control, as a function handed to
 * OnUiThread. The window is looked up inside that function, so the lookup and the use of its
 * result happen in the same run there. When no window is found, the changes do nothing, the count
 * is 0 and the text is empty.
 */
#include "runtime/win32/combo_box_win32.h"

namespace rt::win32 {

void Win32ComboBoxes::ComboClear(ComponentRef combo) {
  windows_.OnUiThread([&] {
    if (LayoutWindow* window = windows_.WindowOf(combo)) window->ComboClear(combo.control);
  });
}

void Win32ComboBoxes::ComboAddItem(ComponentRef combo, const Text& text) {
  windows_.OnUiThread([&] {
    if (LayoutWindow* window = windows_.WindowOf(combo)) window->ComboAddItem(combo.control, text);
  });
}

int Win32ComboBoxes::ComboItemCount(ComponentRef combo) {
  return windows_.OnUiThread([&] {
    LayoutWindow* window = windows_.WindowOf(combo);
    return window == nullptr ? 0 : window->ComboItemCount(combo.control);
  });
}

Text Win32ComboBoxes::ComboItemText(ComponentRef combo, int index) {
  return windows_.OnUiThread([&] {
    LayoutWindow* window = windows_.WindowOf(combo);
    return window == nullptr ? Text() : window->ComboItemText(combo.control, index);
  });
}

void Win32ComboBoxes::ComboSelectByText(ComponentRef combo, const Text& text) {
  windows_.OnUiThread([&] {
    if (LayoutWindow* window = windows_.WindowOf(combo)) window->ComboSelectByText(combo.control, text);
  });
}

}  // namespace rt::win32
