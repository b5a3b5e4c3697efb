// List views on Win32, reached through the windows of Win32Windows on the user-interface thread.
#pragma once

#include "runtime/list_view.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32ListViews final : public ListViews {
 public:
  explicit Win32ListViews(Win32Windows& windows) : windows_(windows) {}

  void ListViewClear(ComponentRef listView) override;
  int ListViewInsertItem(ComponentRef listView, const Text& title, int position) override;
  void ListViewSetCellText(ComponentRef listView, int index, int column, const Text& text) override;
  int ListViewSelectedIndex(ComponentRef listView) override;

 private:
  Win32Windows& windows_;
};

}  // namespace rt::win32
