/*
 * Fills, empties and reads list boxes by sending LB_ messages to the control's window. An
 * operation passes through two layers: the Win32ListBoxes method enters the user-interface thread
 * with OnUiThread and finds the LayoutWindow there, then the LayoutWindow method turns the control
 * id into a window handle. Text goes in through ToWide and comes out through ToGbk. When the
 * window or control is not there, changes do nothing and reads give an empty text.
 */
#include "runtime/win32/list_box_win32.h"

#include <string>

#include "runtime/win32/gbk.h"
#include "runtime/win32/layout_window.h"

namespace rt::win32 {

void LayoutWindow::ListBoxClear(std::uint32_t control) {
  if (const HWND list = WindowOf(control)) SendMessageW(list, LB_RESETCONTENT, 0, 0);
}

void LayoutWindow::ListBoxAddItem(std::uint32_t control, const Text& text, int value) {
  const HWND list = WindowOf(control);
  if (list == nullptr) return;
  const std::wstring item = ToWide(text);
  const LRESULT index = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // Without a new row there is nothing to attach the value to.
  if (index == LB_ERR || index == LB_ERRSPACE) return;
  // The index comes from LB_ADDSTRING because a sorted list box may place the string before the
  // end.
  SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(value));
}

Text LayoutWindow::ListBoxItemText(std::uint32_t control, int index) {
  const HWND list = WindowOf(control);
  if (list == nullptr || index < 0) return {};
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR || length < 0) return {};
  // LB_GETTEXTLEN leaves out the terminating zero that LB_GETTEXT writes, so a text of length 5
  // needs 6 places.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index),
                                      reinterpret_cast<LPARAM>(text.data()));
  // Cuts off the terminating zero; LB_ERR is negative and so gives an empty text.
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return ToGbk(text);
}

void Win32ListBoxes::ListBoxClear(ComponentRef listBox) {
  windows_.OnUiThread([&] {
    if (LayoutWindow* window = windows_.WindowOf(listBox)) window->ListBoxClear(listBox.control);
  });
}

void Win32ListBoxes::ListBoxAddItem(ComponentRef listBox, const Text& text, int value) {
  windows_.OnUiThread([&] {
    if (LayoutWindow* window = windows_.WindowOf(listBox)) {
      window->ListBoxAddItem(listBox.control, text, value);
    }
  });
}

Text Win32ListBoxes::ListBoxItemText(ComponentRef listBox, int index) {
  return windows_.OnUiThread([&] {
    LayoutWindow* window = windows_.WindowOf(listBox);
    return window == nullptr ? Text() : window->ListBoxItemText(listBox.control, index);
  });
}

}  // namespace rt::win32
