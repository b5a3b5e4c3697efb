// Grids and progress bars on Win32, reached through the windows of Win32Windows on the
// user-interface thread. A grid is a list view in report view with kGridColumnCount columns; its
// typed cell values are kept here beside the texts it shows, and its cursor row is the list
// view's focused item.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "runtime/grid.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32Grids final : public Grids {
 public:
  explicit Win32Grids(Win32Windows& windows) : windows_(windows) {}

  int GridRowCount(ComponentRef grid) override;
  void SetGridRowCount(ComponentRef grid, int rows) override;
  void GridSetCursor(ComponentRef grid, int row, int column) override;
  int GridCursorRow(ComponentRef grid) override;
  void GridSetCell(ComponentRef grid, int row, int column, int dataType, const Value& value) override;
  Value GridGetCell(ComponentRef grid, int row, int column) override;
  int ProgressPosition(ComponentRef bar) override;
  void SetProgressPosition(ComponentRef bar, int position) override;

 private:
  using Row = std::array<Value, kGridColumnCount>;
  // The grid's list view and its values, kept to its number of items; null list view when the
  // grid is not there. UI thread only.
  HWND GridWindow(ComponentRef grid, std::vector<Row>*& values);

  Win32Windows& windows_;
  std::map<HWND, std::vector<Row>> values_;  // by list view; a list view made anew starts empty
};

}  // namespace rt::win32
