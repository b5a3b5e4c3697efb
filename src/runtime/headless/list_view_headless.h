// In-memory list views: their columns and rows live in the controls of HeadlessWindows
// (ControlState::items the columns, ControlState::rows the rows); a test selects a row as the
// user does with HeadlessWindows::SelectItem.
#pragma once

#include "runtime/headless/windows_headless.h"
#include "runtime/list_view.h"

namespace rt::headless {

class HeadlessListViews final : public ListViews {
 public:
  explicit HeadlessListViews(HeadlessWindows& windows) : windows_(windows) {}

  void ListViewClear(ComponentRef listView) override;
  int ListViewInsertItem(ComponentRef listView, const Text& title, int position) override;
  void ListViewSetCellText(ComponentRef listView, int index, int column, const Text& text) override;
  int ListViewSelectedIndex(ComponentRef listView) override;

 private:
  HeadlessWindows& windows_;
};

}  // namespace rt::headless
