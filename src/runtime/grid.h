// Advanced grids and progress bars. Every operation may be called from any thread.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace rt {

// The data type a grid cell shows its value in.
inline constexpr int kGridCellText = 1;
// A grid's columns: the entry and its status.
inline constexpr int kGridColumnCount = 2;
// A progress bar runs from 0 to this.
inline constexpr int kProgressMaximum = 100;

// Rows and columns of a grid count from 0. Its cells hold typed values (a cell keeps the type it
// was given; a text cell shows its text, another value its ValueDisplayText). The cursor is the
// current cell; the row that holds it is shown and highlighted.
class Grids {
 public:
  Grids() = default;
  Grids(const Grids&) = delete;
  Grids& operator=(const Grids&) = delete;
  virtual ~Grids() = default;

  virtual int GridRowCount(ComponentRef grid) = 0;
  // Rows added are empty (every cell the empty text); rows past the count go with their values.
  // The cursor stays where it was if its row remains, else the grid has none.
  virtual void SetGridRowCount(ComponentRef grid, int rows) = 0;
  // A cell outside the grid leaves the cursor where it was.
  virtual void GridSetCursor(ComponentRef grid, int row, int column) = 0;
  // The cursor's row; -1 while the grid has no cursor.
  virtual int GridCursorRow(ComponentRef grid) = 0;
  // Stores a value shown in `dataType`; a cell outside the grid is left alone.
  virtual void GridSetCell(ComponentRef grid, int row, int column, int dataType, const Value& value) = 0;
  // The value stored; the empty text for a cell never set or outside the grid.
  virtual Value GridGetCell(ComponentRef grid, int row, int column) = 0;

  virtual int ProgressPosition(ComponentRef bar) = 0;
  // A position outside 0 to kProgressMaximum is taken as the nearer end.
  virtual void SetProgressPosition(ComponentRef bar, int position) = 0;
};

}  // namespace rt
