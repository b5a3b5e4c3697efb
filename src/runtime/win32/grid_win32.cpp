/*
 * Drives list views and progress bars by window messages, each operation running through
 * OnUiThread. Grid methods start with GridWindow, which finds the list view and fits the stored
 * rows to its item count, so that one row index serves both. Setting a cell stores the typed value
 * and shows its text; reading returns the stored value, not the text shown. When the grid is
 * absent or the cell lies outside it, nothing is changed.
 */
#include "runtime/win32/grid_win32.h"

#include <commctrl.h>

#include <algorithm>

#include "runtime/win32/gbk.h"

namespace rt::win32 {
namespace {

int ItemCount(HWND list) {
  const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  return count < 0 ? 0 : count;
}

// Bounds both the list view and the stored values: with 3 items, row 2 is the last accepted and
// row 3 is refused.
bool InsideGrid(HWND list, int row, int column) {
  return row >= 0 && row < ItemCount(list) && column >= 0 && column < kGridColumnCount;
}

void ShowCellText(HWND list, int row, int column, const Value& value) {
  // Kept in a local because the item only points at the characters, which must live until
  // SendMessageW returns.
  std::wstring text = ToWide(ValueDisplayText(value));
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// Sets `values` only when it returns a list view; callers must test the result before using the
// pointer.
HWND Win32Grids::GridWindow(ComponentRef grid, std::vector<Row>*& values) {
  LayoutWindow* window = windows_.WindowOf(grid);
  const HWND list = window == nullptr ? nullptr : window->ControlWindow(grid.control);
  // Forget the values of list views that are gone.
  for (auto it = values_.begin(); it != values_.end();) {
    // erase gives the iterator after the removed entry, which keeps the walk valid.
    it = IsWindow(it->first) ? std::next(it) : values_.erase(it);
  }
  if (list == nullptr) return nullptr;
  values = &values_[list];
  // A list view seen for the first time gets a new entry here; added rows hold empty texts, and
  // surplus rows are dropped from the end.
  values->resize(static_cast<std::size_t>(ItemCount(list)), Row{Text(), Text()});
  return list;
}

int Win32Grids::GridRowCount(ComponentRef grid) {
  return windows_.OnUiThread([&] {
    std::vector<Row>* values = nullptr;
    const HWND list = GridWindow(grid, values);
    return list == nullptr ? 0 : ItemCount(list);
  });
}

void Win32Grids::SetGridRowCount(ComponentRef grid, int rows) {
  windows_.OnUiThread([&] {
    std::vector<Row>* values = nullptr;
    const HWND list = GridWindow(grid, values);
    if (list == nullptr) return;
    const int wanted = std::max(rows, 0);
    int count = ItemCount(list);
    if (wanted == 0) {
      SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
      count = 0;
    }
    // Deletes from the end so that the remaining rows keep their indexes: going from 5 to 3
    // removes row 4, then row 3.
    for (; count > wanted; --count) SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(count - 1), 0);
    // Only reserves room for the items; the rows themselves come from the insertions below.
    SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(wanted), LVSICF_NOINVALIDATEALL);
    for (; count < wanted; ++count) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = count;
      item.pszText = const_cast<wchar_t*>(L"");
      // On a failed insertion `count` is still the number of rows that exist, so the values are
      // sized to match.
      if (SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)) < 0) break;
    }
    values->resize(static_cast<std::size_t>(count), Row{Text(), Text()});
  });
}

void Win32Grids::GridSetCursor(ComponentRef grid, int row, int column) {
  windows_.OnUiThread([&] {
    std::vector<Row>* values = nullptr;
    const HWND list = GridWindow(grid, values);
    // The column is only checked; the selection and focus set below belong to the row.
    if (list == nullptr || !InsideGrid(list, row, column)) return;
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  });
}

int Win32Grids::GridCursorRow(ComponentRef grid) {
  return windows_.OnUiThread([&] {
    std::vector<Row>* values = nullptr;
    const HWND list = GridWindow(grid, values);
    if (list == nullptr) return -1;
    // Starting from -1 includes row 0 in the search; the answer is -1 when no row has the focus.
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
  });
}

void Win32Grids::GridSetCell(ComponentRef grid, int row, int column, int dataType, const Value& value) {
  windows_.OnUiThread([&] {
    std::vector<Row>* values = nullptr;
    const HWND list = GridWindow(grid, values);
    // GridWindow has just sized the values to the same item count, so a cell that passes this test
    // also exists there.
    if (list == nullptr || !InsideGrid(list, row, column)) return;
    (*values)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = value;
    ShowCellText(list, row, column, value);
  });
}

Value Win32Grids::GridGetCell(ComponentRef grid, int row, int column) {
  return windows_.OnUiThread([&]() -> Value {
    std::vector<Row>* values = nullptr;
    const HWND list = GridWindow(grid, values);
    if (list == nullptr || !InsideGrid(list, row, column)) return Text();
    return (*values)[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  });
}

int Win32Grids::ProgressPosition(ComponentRef bar) {
  return windows_.OnUiThread([&] {
    LayoutWindow* window = windows_.WindowOf(bar);
    const HWND control = window == nullptr ? nullptr : window->ControlWindow(bar.control);
    return control == nullptr ? 0 : static_cast<int>(SendMessageW(control, PBM_GETPOS, 0, 0));
  });
}

void Win32Grids::SetProgressPosition(ComponentRef bar, int position) {
  windows_.OnUiThread([&] {
    LayoutWindow* window = windows_.WindowOf(bar);
    if (const HWND control = window == nullptr ? nullptr : window->ControlWindow(bar.control)) {
      // Out-of-range positions go to the nearest end: -5 becomes 0, and anything above
      // kProgressMaximum becomes kProgressMaximum.
      SendMessageW(control, PBM_SETPOS, static_cast<WPARAM>(std::clamp(position, 0, kProgressMaximum)), 0);
    }
  });
}

}  // namespace rt::win32
