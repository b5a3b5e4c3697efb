// List views (report style): rows of cells under the columns their layout gives, and the
// selection. Rows and columns count from 0; a list view keeps its rows in the order they were
// added (it never sorts). Its ListViewSelectionChanged event comes whenever a row becomes
// selected or the selection goes. Every operation may be called from any thread.
#pragma once

#include "runtime/component.h"
#include "runtime/text.h"

namespace rt {

// ListViewInsertItem's position for "after the last row".
inline constexpr int kListViewEnd = -1;

class ListViews {
 public:
  ListViews() = default;
  ListViews(const ListViews&) = delete;
  ListViews& operator=(const ListViews&) = delete;
  virtual ~ListViews() = default;

  // Removes every row (and so the selection); the columns stay.
  virtual void ListViewClear(ComponentRef listView) = 0;
  // Adds a row with `title` in column 0 and empty cells after it, at `position` (kListViewEnd or
  // beyond the last row: at the end). Gives the new row's index; -1 when no row was added.
  virtual int ListViewInsertItem(ComponentRef listView, const Text& title,
                                 int position = kListViewEnd) = 0;
  // Puts the text into a cell; a row or a column that is not there is left alone.
  virtual void ListViewSetCellText(ComponentRef listView, int index, int column,
                                   const Text& text) = 0;
  // The selected row; -1 when none is.
  virtual int ListViewSelectedIndex(ComponentRef listView) = 0;
};

}  // namespace rt
