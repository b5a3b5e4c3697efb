// Tree views on Win32, reached through the windows of Win32Windows on the user-interface thread.
#pragma once

#include "runtime/tree_view.h"
#include "runtime/win32/windows_win32.h"

namespace rt::win32 {

class Win32TreeViews final : public TreeViews {
 public:
  explicit Win32TreeViews(Win32Windows& windows) : windows_(windows) {}

  int TreeItemCount(ComponentRef tree) override;
  int TreeAddItem(ComponentRef tree, int parent, const Text& caption) override;

 private:
  Win32Windows& windows_;
};

}  // namespace rt::win32
