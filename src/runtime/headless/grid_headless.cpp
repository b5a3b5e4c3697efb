/*
 * Keeps grid cells, the grid cursor and progress positions in the ControlState that
 * HeadlessWindows gives for a component. Each method takes the controls lock before it calls At
 * and holds it until it returns. Setting the cursor and reading or writing a cell go through
 * CellAt, which turns a position outside the grid into a null pointer, so such a write is dropped
 * and such a read gives an empty text.
 */
#include "runtime/headless/grid_headless.h"

#include <algorithm>

namespace rt::headless {
namespace {

// Call with the controls lock held. The pointer leads into the row vectors, so do not keep it
// across a ResizeGrid.
GridCell* CellAt(ControlState& grid, int row, int column) {
  if (row < 0 || row >= static_cast<int>(grid.gridRows.size()) || column < 0 || column >= kGridColumnCount) {
    return nullptr;
  }
  return &grid.gridRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

}  // namespace

void ResizeGrid(ControlState& grid, int rows) {
  // A negative count empties the grid. Rows that stay keep their cells, and each added row gets
  // kGridColumnCount cells, which CellAt relies on when it checks the column against that
  // constant.
  grid.gridRows.resize(static_cast<std::size_t>(std::max(rows, 0)), std::vector<GridCell>(kGridColumnCount));
  // Cut to 4 rows, a grid with its cursor in row 4 loses it (-1, -1), while a cursor in row 3
  // stays.
  if (grid.cursorRow >= static_cast<int>(grid.gridRows.size())) grid.cursorRow = grid.cursorColumn = -1;
}

int HeadlessGrids::GridRowCount(ComponentRef grid) {
  auto lock = windows_.LockControls();
  return static_cast<int>(windows_.At(grid).gridRows.size());
}

void HeadlessGrids::SetGridRowCount(ComponentRef grid, int rows) {
  auto lock = windows_.LockControls();
  ResizeGrid(windows_.At(grid), rows);
}

void HeadlessGrids::GridSetCursor(ComponentRef grid, int row, int column) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(grid);
  // A position outside the grid leaves the cursor where it was.
  if (CellAt(s, row, column) == nullptr) return;
  s.cursorRow = row;
  s.cursorColumn = column;
}

int HeadlessGrids::GridCursorRow(ComponentRef grid) {
  auto lock = windows_.LockControls();
  return windows_.At(grid).cursorRow;
}

void HeadlessGrids::GridSetCell(ComponentRef grid, int row, int column, int dataType, const Value& value) {
  auto lock = windows_.LockControls();
  if (GridCell* cell = CellAt(windows_.At(grid), row, column)) *cell = GridCell{dataType, value};
}

Value HeadlessGrids::GridGetCell(ComponentRef grid, int row, int column) {
  auto lock = windows_.LockControls();
  const GridCell* cell = CellAt(windows_.At(grid), row, column);
  return cell == nullptr ? Value{Text()} : cell->value;
}

int HeadlessGrids::ProgressPosition(ComponentRef bar) {
  auto lock = windows_.LockControls();
  return windows_.At(bar).progress;
}

void HeadlessGrids::SetProgressPosition(ComponentRef bar, int position) {
  auto lock = windows_.LockControls();
  ControlState& s = windows_.At(bar);
  s.progress = std::clamp(position, 0, kProgressMaximum);
  // The history takes the clamped value, so a position of -5 is recorded as 0, and setting the
  // same position twice adds two entries.
  s.progressHistory.push_back(s.progress);
}

}  // namespace rt::headless
