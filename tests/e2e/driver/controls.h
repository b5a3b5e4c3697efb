// The items of the standard controls, read from outside their process, and selecting one as a
// user does. Each function checks the control's class and throws Failure on another kind.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "session.h"

namespace kv {

struct ItemList {
  std::vector<std::wstring> items;
  int selected = -1;  // -1: none
};

struct Column {
  std::wstring text;
  int width = 0;
};

struct TreeItem {
  std::wstring text;
  bool selected = false;
  std::vector<TreeItem> children;
};

struct ListViewContents {
  std::vector<Column> columns;
  std::vector<std::vector<std::wstring>> rows;  // each row: the item, then its sub-items
  std::vector<int> selected;
};

// List box, combo box or tab control: the item captions and the current selection.
ItemList ReadItems(const Session& session, HWND control);
ListViewContents ReadListView(const Session& session, HWND listView);
std::vector<Column> ReadHeader(const Session& session, HWND header);
std::vector<TreeItem> ReadTree(const Session& session, HWND tree);
// "a.b.c.d", or "" when every field is blank.
std::wstring ReadIpAddress(const Session& session, HWND ipBox);
// Sets the address ("" clears it); the IP box sends no notification for it.
void WriteIpAddress(HWND ipBox, const std::wstring& address);

// The action of choosing item `index` of a list box, combo box, tab control or list view as a
// user does: the selection changes and the parent hears the control's usual notification.
// To be run through Act (the notification's handler may not return at once).
std::function<void()> SelectAction(const Session& session, HWND control, int index);

}  // namespace kv
