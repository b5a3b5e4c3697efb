/*
 * Counts and adds tree-view items, naming each item by its position in a depth-first walk over all
 * levels. No table of positions is kept: each index is found by walking from the root, so adding
 * an item shifts the index of those after it. The Win32TreeViews methods move to the
 * user-interface thread, find the window and let its LayoutWindow methods talk to the control.
 */
#include "runtime/win32/tree_view_win32.h"

#include <commctrl.h>

#include "runtime/win32/gbk.h"
#include "runtime/win32/layout_window.h"

namespace rt::win32 {
namespace {

HTREEITEM Relative(HWND tree, HTREEITEM item, UINT relation) {
  return reinterpret_cast<HTREEITEM>(
      SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// The item after `item` in display order over all levels (expanded or not); null after the last.
HTREEITEM NextInDisplayOrder(HWND tree, HTREEITEM item) {
  if (HTREEITEM child = Relative(tree, item, TVGN_CHILD)) return child;
  // With no child, the walk climbs until some level has a next sibling. If A holds B and C, and B
  // holds D, the order is A, B, D, C: after D it climbs to B and finds C.
  for (HTREEITEM at = item; at != nullptr; at = Relative(tree, at, TVGN_PARENT)) {
    if (HTREEITEM sibling = Relative(tree, at, TVGN_NEXT)) return sibling;
  }
  return nullptr;
}

// The item at a display-order index; null when there is none.
HTREEITEM ItemAt(HWND tree, int index) {
  if (index < 0) return nullptr;
  HTREEITEM item = Relative(tree, nullptr, TVGN_ROOT);
  // An index past the end runs out of items and gives null.
  for (int at = 0; item != nullptr && at < index; ++at) item = NextInDisplayOrder(tree, item);
  return item;
}

// The display-order index of an item; -1 when it is not in the tree.
int IndexOf(HWND tree, HTREEITEM wanted) {
  int index = 0;
  for (HTREEITEM item = Relative(tree, nullptr, TVGN_ROOT); item != nullptr;
       item = NextInDisplayOrder(tree, item), ++index) {
    if (item == wanted) return index;
  }
  return -1;
}

}  // namespace

int LayoutWindow::TreeItemCount(std::uint32_t control) {
  const HWND tree = WindowOf(control);
  return tree == nullptr ? 0 : static_cast<int>(SendMessageW(tree, TVM_GETCOUNT, 0, 0));
}

int LayoutWindow::TreeAddItem(std::uint32_t control, int parent, const Text& caption) {
  const HWND tree = WindowOf(control);
  if (tree == nullptr) return -1;
  HTREEITEM parentItem = ItemAt(tree, parent);
  // An index that names no item, negative ones included, adds nothing.
  if (parentItem == nullptr) return -1;
  // Not const, because `pszText` takes a writable pointer. The text must live until the insert
  // message returns.
  std::wstring text = ToWide(caption);
  TVINSERTSTRUCTW insert{};
  insert.hParent = parentItem;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = text.data();
  auto added = reinterpret_cast<HTREEITEM>(
      SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  // The new item lands after everything already under its parent, so its index is looked up rather
  // than computed.
  return added == nullptr ? -1 : IndexOf(tree, added);
}

int Win32TreeViews::TreeItemCount(ComponentRef tree) {
  return windows_.OnUiThread([&] {
    // A reference to no window gives 0 here, and -1 when adding.
    LayoutWindow* window = windows_.WindowOf(tree);
    return window == nullptr ? 0 : window->TreeItemCount(tree.control);
  });
}

int Win32TreeViews::TreeAddItem(ComponentRef tree, int parent, const Text& caption) {
  return windows_.OnUiThread([&] {
    LayoutWindow* window = windows_.WindowOf(tree);
    return window == nullptr ? -1 : window->TreeAddItem(tree.control, parent, caption);
  });
}

}  // namespace rt::win32
