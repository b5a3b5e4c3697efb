/*
 * Drives list views with LVM_ messages, in the same two layers for clearing, inserting and cell
 * text: a Win32ListViews method moves to the user-interface thread and finds the LayoutWindow,
 * whose method of the same name finds the control and sends the message. A row is inserted with
 * its title first, and the index this returns is what later cell texts are addressed by. Reading
 * the selection goes through the window's general GetInt instead.
 */
#include "runtime/win32/list_view_win32.h"

#include <commctrl.h>

#include <climits>
#include <string>

#include "runtime/win32/gbk.h"
#include "runtime/win32/layout_window.h"

namespace rt::win32 {

void LayoutWindow::ListViewClear(std::uint32_t control) {
  if (const HWND list = WindowOf(control)) SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
}

int LayoutWindow::ListViewInsertItem(std::uint32_t control, const Text& title, int position) {
  const HWND list = WindowOf(control);
  if (list == nullptr) return -1;
  std::wstring text = ToWide(title);
  // Zeroed, since an insertion requires iSubItem to be 0: the title is the text of column 0.
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = position < 0 ? INT_MAX : position;  // past the last row: at the end
  item.pszText = text.data();
  // The result is the row's real index, which can differ from the position asked for: position 10
  // in a list of 3 rows gives 3. It is -1 when the insertion fails.
  return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void LayoutWindow::ListViewSetCellText(std::uint32_t control, int index, int column,
                                       const Text& text) {
  const HWND list = WindowOf(control);
  if (list == nullptr || index < 0 || column < 0) return;
  std::wstring wide = ToWide(text);
  LVITEMW item{};
  // Column 0 is the row's title, 1 and up its further cells. No mask is needed, because
  // LVM_SETITEMTEXTW takes the row from wParam and reads the column and text from the structure.
  item.iSubItem = column;
  item.pszText = wide.data();
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void Win32ListViews::ListViewClear(ComponentRef listView) {
  windows_.OnUiThread([&] {
    if (LayoutWindow* window = windows_.WindowOf(listView)) window->ListViewClear(listView.control);
  });
}

int Win32ListViews::ListViewInsertItem(ComponentRef listView, const Text& title, int position) {
  return windows_.OnUiThread([&] {
    LayoutWindow* window = windows_.WindowOf(listView);
    return window == nullptr ? -1 : window->ListViewInsertItem(listView.control, title, position);
  });
}

void Win32ListViews::ListViewSetCellText(ComponentRef listView, int index, int column,
                                         const Text& text) {
  windows_.OnUiThread([&] {
    if (LayoutWindow* window = windows_.WindowOf(listView)) {
      window->ListViewSetCellText(listView.control, index, column, text);
    }
  });
}

int Win32ListViews::ListViewSelectedIndex(ComponentRef listView) {
  return windows_.OnUiThread([&] {
    LayoutWindow* window = windows_.WindowOf(listView);
    return window == nullptr ? -1
                             : window->GetInt(listView.control, IntProperty::ListViewSelectedIndex);
  });
}

}  // namespace rt::win32
