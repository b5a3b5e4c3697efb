// In-memory grids and progress bars, in the controls of HeadlessWindows.
#pragma once

#include "runtime/grid.h"
#include "runtime/headless/windows_headless.h"

namespace rt::headless {

// Holds no grid data itself: each call reads or changes the controls of the HeadlessWindows it was
// built on, so two objects on the same windows see the same grids and bars.
class HeadlessGrids final : public Grids {
 public:
  explicit HeadlessGrids(HeadlessWindows& windows) : windows_(windows) {}

  int GridRowCount(ComponentRef grid) override;
  void SetGridRowCount(ComponentRef grid, int rows) override;
  void GridSetCursor(ComponentRef grid, int row, int column) override;
  int GridCursorRow(ComponentRef grid) override;
  void GridSetCell(ComponentRef grid, int row, int column, int dataType, const Value& value) override;
  Value GridGetCell(ComponentRef grid, int row, int column) override;
  int ProgressPosition(ComponentRef bar) override;
  void SetProgressPosition(ComponentRef bar, int position) override;

 private:
  // Borrowed, not owned: it must outlive this object.
  HeadlessWindows& windows_;
};

}  // namespace rt::headless
