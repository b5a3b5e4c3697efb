/*
 * Keeps list view rows in the control's ControlState, under the controls lock. Rows are inserted
 * with just their title, then filled cell by cell through the index that ListViewInsertItem
 * returns.
 */
#include "runtime/headless/list_view_headless.h"

#include <algorithm>

namespace rt::headless {

void HeadlessListViews::ListViewClear(ComponentRef listView) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(listView);
  s.rows.clear();
  s.selected = -1;
}

int HeadlessListViews::ListViewInsertItem(ComponentRef listView, const Text& title, int position) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(listView);
  // One cell for each column present now, and at least one, so that the title has a place even
  // without columns.
  std::vector<Text> row(std::max<std::size_t>(s.items.size(), 1));
  row[0] = title;
  // With 3 rows, positions -1 and 5 both append at index 3.
  const bool atEnd = position < 0 || static_cast<std::size_t>(position) > s.rows.size();
  const std::size_t at = atEnd ? s.rows.size() : static_cast<std::size_t>(position);
  s.rows.insert(s.rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
  // Keeps the same row selected: with row 2 selected, an insert at 1 moves the selection to 3. No
  // selection (-1) is below every index and stays.
  if (s.selected >= static_cast<int>(at)) ++s.selected;
  return static_cast<int>(at);
}

void HeadlessListViews::ListViewSetCellText(ComponentRef listView, int index, int column,
                                            const Text& text) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(listView);
  if (index < 0 || static_cast<std::size_t>(index) >= s.rows.size()) return;
  std::vector<Text>& row = s.rows[static_cast<std::size_t>(index)];
  // Checked against the width of this row, not against the present column count.
  if (column < 0 || static_cast<std::size_t>(column) >= row.size()) return;
  row[static_cast<std::size_t>(column)] = text;
}

int HeadlessListViews::ListViewSelectedIndex(ComponentRef listView) {
  auto lock = windows_.LockControls();
  return windows_.At(listView).selected;
}

}  // namespace rt::headless
